// stb_vorbis, compiled here alone: from memory only, floats only, for at most two
// channels (a stream with more is refused when it is opened). SoundFile.cpp is its only
// user and holds the gate in front of it. The fuzzing build leaves this file's arithmetic
// overflows unreported (CMakeLists.txt): stb_vorbis's setup parsing has several on
// corrupt input; the memory checks stay on.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#define STB_VORBIS_NO_INTEGER_CONVERSION
#define STB_VORBIS_MAX_CHANNELS 2
#include "stb_vorbis.h"
