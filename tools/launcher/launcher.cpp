// launcher PROGRAM [WORDS]: runs a program and ends with its exit code; killing the launcher ends it too.
//
// A program's own Unix status cannot be trusted: Wine kills a process that needs more than a second to go
// away after it has exited, which happens on a busy machine.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, wchar_t* command_line, int) {
    const HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    AssignProcessToJobObject(job, GetCurrentProcess());

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION program;
    if (!CreateProcessW(nullptr, command_line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &program)) {
        return 127;
    }

    DWORD status;
    WaitForSingleObject(program.hProcess, INFINITE);
    GetExitCodeProcess(program.hProcess, &status);
    // Only the low byte gets through, and a failure must not pass for a success.
    return status != 0 && status % 256 == 0 ? 255 : status;
}
