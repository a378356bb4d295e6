// Feeds arbitrary bytes to the configuration reader: every text gives a device index or -1, and never throws.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "formats/config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const int device = readConfigurationText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (device < -1)
        std::abort();
    // A device that was read is written in a text that reads back to it.
    if (device >= 0 && readConfigurationText(configurationText(device)) != device)
        std::abort();
    return 0;
}
