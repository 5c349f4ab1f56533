/*
 * Makes a uniquely named directory with mkdtemp, which replaces the X characters in place, and
 * deletes it without throwing, through an error code.
 */
#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <string>
#include <system_error>

namespace testing_support {

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sumas-test-XXXXXX").string();
    if (char* made = ::mkdtemp(pattern.data())) {
        path_ = made;
    }
}

TempDirectory::~TempDirectory() {
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

}  // namespace testing_support
