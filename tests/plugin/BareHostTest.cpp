// A host without Qt, as the plant's host is: the library makes its own Qt application on the first
// export and releases everything on LibExit and unload. This program links no Qt at all.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <optional>
#include <string>

#include "plugin/R10PhExports.h"

namespace {

template <typename Export>
Export resolve(void* library, const char* name) {
    void* address = dlsym(library, name);
    if (address == nullptr)
        throw std::runtime_error(std::string("no export ") + name);
    return reinterpret_cast<Export>(address);
}

TEST(BareHost, ExportsRunWithoutAnApplicationOfTheHost) {
    void* library = dlopen(R10PH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto dbSyncXE = resolve<R10PH_DBSyncXE>(library, "DBSyncXE");
    const auto libExit = resolve<R10PH_LibExit>(library, "LibExit");

    std::optional<std::string> error;
    try {
        dbSyncXE(0, 0, "SERVER NAME=/no/such/plant.db\r\nUSER NAME=R10\r\nPASSWORD=x");
    } catch (const std::exception& e) {
        error = e.what();
    }
    EXPECT_EQ(error, std::optional<std::string>("ORA-12154: TNS:could not resolve the connect identifier "
                                                "specified (/no/such/plant.db: no such file)"));
    libExit();
    EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
