# Where downloads, the Ruby build and the Wine prefix are kept, for every checkout.
export LUMENVEX_CACHE=${LUMENVEX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/lumenvex}
