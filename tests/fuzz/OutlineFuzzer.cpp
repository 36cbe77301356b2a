// libFuzzer entry: any failed property aborts with what broke.
#include "OutlineInvariants.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Views the bytes in place as text. Input that decodes only in part makes Check return an empty
// string, so it ends here as a pass.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string broken =
        OutlineInvariants::Check(OutlineInvariants::Decode({reinterpret_cast<const char*>(data), size}));
    if (!broken.empty()) {
        std::fprintf(stderr, "outline property broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
