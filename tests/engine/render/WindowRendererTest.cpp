// Which renderer the window asks for: the software renderer only where OpenGL could only rasterise
// in software.
#include "engine/render/Window.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::render::Window;

TEST(WindowRenderer, OpenGlIsOnlySoftwareWithoutAGpuDeviceOrWhenTheDriverIsToldSo) {
    struct Case {
        const char* what;
        // A name ending in a slash becomes a folder, any other an empty file.
        std::vector<std::string> nodes;  // files made under the devices folder
        // The driver's setting as text; null means that it is not set at all.
        const char* alwaysSoftware;
        bool software;
    };
    // A setting of "1" or "TRUE" wins over a GPU that is present. "0", "false", "No" and an empty
    // text leave the decision to the devices, so "0" without a GPU still gives software.
    const Case cases[] = {
        {"a machine without graphics devices", {"null", "tty0", "shm/"}, nullptr, true},
        {"an empty dri folder", {"null", "dri/"}, nullptr, true},
        {"a DRM render node", {"null", "dri/renderD128"}, nullptr, false},
        {"a DRM card only", {"dri/card0"}, nullptr, false},
        {"other nodes in dri", {"dri/by-path/"}, nullptr, true},
        {"an NVIDIA device", {"nvidia0", "nvidiactl"}, nullptr, false},
        {"a GPU, but the driver told to rasterise in software", {"dri/renderD128"}, "1", true},
        {"told so in words", {"dri/card0"}, "TRUE", true},
        {"told not to", {"null"}, "0", true},
        {"told not to, with a GPU", {"dri/renderD128"}, "false", false},
        {"told not to, in words", {"dri/renderD128"}, "No", false},
        {"an empty setting", {"dri/renderD128"}, "", false},
    };
    for (const Case& c : cases) {
        testing_support::TempDirectory devices;
        for (const std::string& node : c.nodes) {
            const auto path = devices.path() / node;
            if (node.ends_with('/')) {
                std::filesystem::create_directories(path);
            } else {
                // For "dri/renderD128" this makes the dri folder first, since opening a file does
                // not create its parents.
                std::filesystem::create_directories(path.parent_path());
                // An ordinary empty file will do, so the answer rests on the names of the nodes.
                std::ofstream made(path);
            }
        }
        EXPECT_EQ(Window::glOnlyInSoftware(devices.path(), c.alwaysSoftware), c.software) << c.what;
    }
}

TEST(WindowRenderer, ADevicesFolderThatCannotBeReadKeepsTheGpuPath) {
    testing_support::TempDirectory root;
    // A folder that cannot be listed proves nothing about the GPU and gives false, whereas a
    // readable folder without devices gives true.
    EXPECT_FALSE(Window::glOnlyInSoftware(root.path() / "missing", nullptr));
    std::ofstream file(root.path() / "file");
    EXPECT_FALSE(Window::glOnlyInSoftware(root.path() / "file", nullptr)) << "not a folder";
    EXPECT_TRUE(Window::glOnlyInSoftware(root.path() / "missing", "yes"))
        << "the driver's setting still counts";
}

}  // namespace
