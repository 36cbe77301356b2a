// libFuzzer entry: any failed property aborts with the address and what broke.
#include "AddressInvariants.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string broken = AddressInvariants::Check(AddressInvariants::DecodeAddress(data, size));
    if (!broken.empty()) {
        std::fprintf(stderr, "address property broken: %s\n", broken.c_str());
        std::abort();
    }
    return 0;
}
