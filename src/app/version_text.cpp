#include "app/version_text.h"

#include "devices/png_writer.h"
#include "precise/ephemeris_files.h"
#include "vimora_build_info.h"

namespace vimora {

std::string versionText() {
    std::string text = "vimora " VIMORA_VERSION;
    if (*VIMORA_REVISION != '\0') text += "\nrevision " VIMORA_REVISION;
    text += "\n" + pngLibraryVersions() + " (the wheel pictures)";
    text += "\nSwiss Ephemeris " + swissEphemerisVersion() + " (the precise mode)\n" + ephemerisDataFilesNote();
    return text;
}

}  // namespace vimora
