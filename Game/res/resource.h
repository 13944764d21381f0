// Macros, because the resource compiler reads this file too.
#pragma once

#define IDI_LUMENVEX 134
#define IDA_LUMENVEX 109
#define IDD_ABOUT 103

#define IDM_ABOUT 103
#define IDM_HELP 104  // nothing handles it
#define IDM_SHOW_FPS 32771
