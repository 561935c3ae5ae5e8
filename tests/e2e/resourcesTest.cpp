// The resources compiled into the plug-in's library file, as the host and the
// Windows layer read them.

#include <gtest/gtest.h>
#include <windows.h>
#include <winauto.h>

#include <dlfcn.h>

#include <cstring>
#include <string>
#include <vector>

#include "qdnTestHost.h"
#include "vhResources.h"

namespace {

struct PngSize {
  bool valid = false;
  uint32_t width = 0;
  uint32_t height = 0;
};

// The size a PNG file gives in its header.
PngSize pngSize(const std::vector<unsigned char>& data) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PngSize size;
  if (data.size() < 24 || std::memcmp(data.data(), kSignature, 8) != 0 || std::memcmp(&data[12], "IHDR", 4) != 0)
    return size;
  auto word = [&](size_t at) {
    return uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3];
  };
  size.valid = true;
  size.width = word(16);
  size.height = word(20);
  return size;
}

class PluginResourcesTest : public qdntest::TestHost {
 protected:
  void SetUp() override {
    TestHost::SetUp();
    std::string error;
    ASSERT_TRUE(host().loadPlugin(VORLANE_PLUGIN_PATH, error)) << error;
  }
  void TearDown() override {
    host().unloadPlugin();
    TestHost::TearDown();
  }

  // The image's size in pixels; an invalid size when it is missing or no PNG.
  PngSize image(uint32_t id) {
    std::vector<unsigned char> data;
    if (!vhost::Resources::instance().find("PNGI", id, data)) return PngSize{};
    return pngSize(data);
  }
};

TEST_F(PluginResourcesTest, TheIconsAndTheBannerAreThereAtTheirScales) {
  const struct {
    uint32_t id;
    uint32_t width, height;
  } rows[] = {
      // The alert icon, light and dark.
      {200, 32, 32}, {201, 48, 48}, {202, 64, 64}, {210, 32, 32}, {211, 48, 48}, {212, 64, 64},
      // The icon of panels that have none of their own.
      {2501, 24, 24}, {2502, 36, 36}, {2503, 48, 48},
      // The help panel's icon: 1x, 1.5x and 2x, light then dark.
      {20000, 24, 24}, {20002, 36, 36}, {20001, 48, 48}, {20005, 24, 24}, {20007, 36, 36}, {20006, 48, 48},
      // The About box's banner.
      {16500, 300, 104},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    const PngSize size = image(row.id);
    ASSERT_TRUE(size.valid);
    EXPECT_EQ(size.width, row.width);
    EXPECT_EQ(size.height, row.height);
  }
}

TEST_F(PluginResourcesTest, EveryCursorHasItsThreeScales) {
  // Kinds take three consecutive ids each, from 2505 to 2657.
  for (uint32_t id = 2505; id <= 2657; ++id) {
    SCOPED_TRACE(id);
    const uint32_t side = 32 + 16 * ((id - 2505) % 3);
    const PngSize size = image(id);
    ASSERT_TRUE(size.valid);
    EXPECT_EQ(size.width, side);
    EXPECT_EQ(size.height, side);
  }
  EXPECT_FALSE(image(2504).valid);
  EXPECT_FALSE(image(2658).valid);
}

// The Windows layer reads the library's resources by module handle, as a
// dialog made from a template does.
TEST_F(PluginResourcesTest, TheDialogTemplateIsReadByModuleHandle) {
  void* library = dlopen(VORLANE_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(library, nullptr);
  void* entry = dlsym(library, "PluginMain");
  dlclose(library);
  HMODULE module = nullptr;
  ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCWSTR>(entry), &module));
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(20), RT_DIALOG);
  ASSERT_NE(found, nullptr);
  const DWORD size = SizeofResource(module, found);
  const char* text = static_cast<const char*>(LockResource(LoadResource(module, found)));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text, size),
            "style=WS_CAPTION|DS_SETFONT\n"
            "exstyle=WS_EX_CONTROLPARENT\n"
            "x=0\ny=0\ncx=100\ncy=100\n"
            "caption=Dialog\n"
            "font=9,Tahoma\n");
  EXPECT_EQ(FindResourceW(module, MAKEINTRESOURCEW(21), RT_DIALOG), nullptr);
}

}  // namespace
