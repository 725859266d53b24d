#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <set>

#include "render/ProceduralTextures.h"
#include "render/icons/IconCanvas.h"
#include "render/icons/IconPainter.h"

using render::Image;
using render::ProceduralTextures;

TEST(ProceduralTextures, EveryNamedTextureIsPaintedAndUnknownNamesAreRefused) {
  for (const std::string& name : ProceduralTextures::names()) {
    SCOPED_TRACE(name);
    Image img;
    ASSERT_TRUE(ProceduralTextures::Make(name, &img));
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.size) * img.size * 4);
    // Glowing wherever their material does (the windows only in their panes, tested below), and
    // (except plain white) not a single flat colour.
    bool varied = false;
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
      if (name != "windows") {
        EXPECT_EQ(img.rgba[i + 3], 255);
      }
      varied = varied || img.rgba[i] != img.rgba[0];
      if (name != "windows" && img.rgba[i + 3] != 255) break;
    }
    EXPECT_EQ(varied, name != "white");
  }
  Image img;
  EXPECT_FALSE(ProceduralTextures::Make("no-such-texture", &img));
}

TEST(ProceduralTextures, WindowsAreBrighterThanTheWallSoOnlyTheyGlow) {
  Image img;
  ASSERT_TRUE(ProceduralTextures::Make("windows", &img));
  auto luminance = [&](int x, int y) {
    const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.size + x) * 4];
    return (p[0] + p[1] + p[2]) / 3;
  };
  int cell = img.size / 4;
  auto alpha = [&](int x, int y) { return img.rgba[(static_cast<size_t>(y) * img.size + x) * 4 + 3]; };
  EXPECT_GT(luminance(cell / 2, cell / 2), 150);  // a window centre
  EXPECT_LT(luminance(2, 2), 70);                 // the wall between windows
  // The alpha marks where light may show by night: the panes, never the wall.
  EXPECT_EQ(alpha(cell / 2, cell / 2), 255);
  EXPECT_EQ(alpha(cell + cell / 2, 3 * cell + cell / 2), 255);
  EXPECT_EQ(alpha(2, 2), 0);
  EXPECT_EQ(alpha(cell / 2, 2), 0);
}

namespace {

// A file that can't be opened reads as an empty string, which is why the caller checks the catalog
// for emptiness.
std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Without the variable the path is relative, so the test must then run from the folder that holds
// content.
std::filesystem::path ContentDir() {
  const char* env = std::getenv("MINIBUS_CONTENT");
  return env ? std::filesystem::path(env) : std::filesystem::path("content");
}

// Every sprite name the game shows as an icon: the catalog's "Icon" fields, the names the game's
// code spells out (found in its sources beside the content folder), and those it builds from parts.
std::set<std::string> NamesTheGameUses() {
  std::set<std::string> names = {"icon_headlight_off", "icon_headlight_low", "icon_headlight_high", "icon_money",
                                 "icon_coin",          "icon_gift",          "icon_inbox",          "icon_settings"};
  std::string catalog = ReadAll(ContentDir() / "catalog.json");
  EXPECT_FALSE(catalog.empty()) << "catalog.json not found under " << ContentDir();
  for (size_t at = catalog.find("\"Icon\""); at != std::string::npos; at = catalog.find("\"Icon\"", at + 1)) {
    // From the key, finds the colon, then the quotes around the value: "Icon": "car_1" yields
    // car_1.
    size_t open = catalog.find('"', catalog.find(':', at) + 1), close = catalog.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) break;
    names.insert(catalog.substr(open + 1, close - open - 1));
  }
  std::filesystem::path game = ContentDir().parent_path() / "src" / "game";
  // Whole quoted literals only: "icon_headlight_" + state is covered by the states above.
  auto isNameChar = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-'; };
  // The sources are optional here: without that folder only the fixed names and the catalog's are
  // returned.
  if (std::filesystem::is_directory(game))
    for (const auto& f : std::filesystem::recursive_directory_iterator(game)) {
      if (f.path().extension() != ".cpp" && f.path().extension() != ".h") continue;
      std::string text = ReadAll(f.path());
      // Each prefix starts with the opening quote, so a match in the middle of a longer literal is
      // passed over. That quote is also why the name begins at at + 1.
      for (const char* prefix : {"\"icon_", "\"car_", "\"part-"})
        for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
          size_t end = at + 1;
          while (end < text.size() && isNameChar(text[end])) ++end;
          std::string name = text.substr(at + 1, end - at - 1);
          // The literal must close right after the name characters, and a trailing underscore
          // marks a stem to be completed at run time, so "icon_headlight_" is not taken as a name.
          if (end < text.size() && text[end] == '"' && isNameChar(name.back()) && name.back() != '_') names.insert(name);
        }
    }
  return names;
}

}  // namespace

TEST(IconPainter, EveryIconTheGameUsesHasAPictureThatIsNotBlank) {
  std::set<std::string> names = NamesTheGameUses();
  // A lower bound, so that a scan that finds next to nothing fails instead of passing with few
  // icons checked.
  EXPECT_GE(names.size(), 30u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(render::IconPainter::Knows(name));
    Image img;
    render::IconInfo info;
    // Painted small to keep the test quick; the shapes are the same at every size.
    ASSERT_TRUE(render::IconPainter::Make(name, &img, &info, 64));
    ASSERT_EQ(img.rgba.size(), static_cast<size_t>(img.size) * img.size * 4);
    // Coverage: a clear background with a picture that fills a fair part of its band.
    size_t pixels = img.rgba.size() / 4, covered = 0, clear = 0;
    double sum = 0, sum2 = 0;
    for (size_t i = 0; i < pixels; ++i) {
      uint8_t a = img.rgba[i * 4 + 3];
      // Only pixels more than half opaque count as picture, which keeps faint edge pixels out of
      // the brightness figures too.
      covered += a > 128;
      clear += a == 0;
      if (a > 128) {
        double lum = (img.rgba[i * 4] + img.rgba[i * 4 + 1] + img.rgba[i * 4 + 2]) / 3.0;
        sum += lum;
        sum2 += lum * lum;
      }
    }
    // A wide picture fills only a band of the square image, so its coverage is scaled up by the
    // aspect. At 5/3, covering 7.2% of all pixels gives a share of 0.12.
    double share = static_cast<double>(covered) / pixels * info.aspect;
    EXPECT_GT(share, 0.12);
    EXPECT_GT(clear, pixels / 20);
    // Pictures have shading and detail; glyphs are one colour for the tint, with cut-outs instead.
    double mean = sum / covered, variance = sum2 / covered - mean * mean;
    // Variance is the mean of the squares less the square of the mean. If nothing was covered,
    // both figures are NaN and the comparison fails as well.
    if (info.tinted) EXPECT_GT(mean, 150.0);
    else EXPECT_GT(variance, 200.0);
  }
}

TEST(IconPainter, PaintsAtTheGameSizeWithWidePicturesTwiceAsWide) {
  Image square, wide;
  ASSERT_TRUE(render::IconPainter::Make("icon_close", &square));
  // The size argument is not the final side for a wide picture: 24 asked for gives an image of 48.
  ASSERT_TRUE(render::IconPainter::Make("car_1", &wide, nullptr, 24));
  EXPECT_EQ(square.size, 256);
  EXPECT_EQ(wide.size, 48);
}

TEST(IconPainter, TellsPicturesFromGlyphsAndRefusesUnknownNames) {
  struct Case {
    const char* name;
    bool tinted;
    float aspect;
  };
  for (Case c : {Case{"icon_money", false, 1.0f}, Case{"part-brake-2", false, 1.0f}, Case{"car_3", false, 5.0f / 3.0f},
                 Case{"car_12", false, 5.0f / 3.0f}, Case{"icon_hazard", true, 1.0f}}) {
    SCOPED_TRACE(c.name);
    Image img;
    render::IconInfo info;
    ASSERT_TRUE(render::IconPainter::Make(c.name, &img, &info, 32));
    EXPECT_EQ(info.tinted, c.tinted);
    EXPECT_FLOAT_EQ(info.aspect, c.aspect);
  }
  // Near misses matter as much as nonsense: a bare prefix, a number below the first car, trailing
  // characters after a number and a level out of range must each be refused, leaving the image
  // empty.
  for (const char* name : {"icon_nope", "car_", "car_0", "car_2x", "part-engine-9", ""}) {
    SCOPED_TRACE(name);
    Image img;
    EXPECT_FALSE(render::IconPainter::Knows(name));
    EXPECT_FALSE(render::IconPainter::Make(name, &img));
    EXPECT_TRUE(img.rgba.empty());
  }
}

TEST(IconPainter, LevelsOfAPartLookDifferent) {
  for (const char* part : {"part-engine-", "part-brake-", "part-tire-"}) {
    SCOPED_TRACE(part);
    std::vector<Image> levels(4);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(render::IconPainter::Make(part + std::to_string(i), &levels[i], nullptr, 64));
    // Compares each pair of the four levels once, six pairs per part.
    for (int i = 0; i < 4; ++i)
      for (int j = i + 1; j < 4; ++j) EXPECT_NE(levels[i].rgba, levels[j].rgba) << i << " vs " << j;
  }
}

TEST(IconCanvas, ShapesCoverTheirAreaWithSoftEdgesAndCutOuts) {
  auto alphaAt = [](const Image& img, int x, int y) { return img.rgba[(static_cast<size_t>(y) * img.size + x) * 4 + 3]; };
  auto coverage = [](const Image& img) {
    double sum = 0;
    // Starts at the first alpha byte and steps a whole pixel. Partly covered edge pixels add their
    // fraction, so the sum approximates the true area.
    for (size_t i = 3; i < img.rgba.size(); i += 4) sum += img.rgba[i] / 255.0;
    return sum / (img.size * img.size);
  };
  const glm::vec4 red{1, 0, 0, 1};
  {
    render::IconCanvas c(64);
    c.Circle({0.5f, 0.5f}, 0.25f, red);
    Image img;
    c.ToImage(&img);
    EXPECT_EQ(alphaAt(img, 32, 32), 255);
    EXPECT_EQ(alphaAt(img, 2, 2), 0);
    // The area of a circle of radius 0.25 is about 0.196 of the canvas.
    EXPECT_NEAR(coverage(img), 3.14159 * 0.25 * 0.25, 0.005);
    int soft = 0;
    for (size_t i = 3; i < img.rgba.size(); i += 4) soft += img.rgba[i] > 0 && img.rgba[i] < 255;
    EXPECT_GT(soft, 20) << "edges are anti-aliased";
    // Clear pixels next to the shape carry its colour, so filtering shows no dark fringe.
    const uint8_t* outside = &img.rgba[(static_cast<size_t>(32) * 64 + 48) * 4];
    // On the 64-pixel canvas the circle reaches x = 48, so this pixel lies just outside it: fully
    // clear, yet still red.
    EXPECT_EQ(outside[3], 0);
    EXPECT_GT(outside[0], 200);
  }
  {
    // A concave polygon (an L), the same L drawn at half scale, and a hole cut in a square.
    std::vector<glm::vec2> l = {{0.1f, 0.1f}, {0.5f, 0.1f}, {0.5f, 0.5f}, {0.9f, 0.5f}, {0.9f, 0.9f}, {0.1f, 0.9f}};
    render::IconCanvas full(64), half(64), holed(64);
    full.Polygon(l, red);
    // Half scale on both axes quarters the area, hence 0.48 becoming 0.12 below.
    half.SetView({0.25f, 0.25f}, 0.5f);
    half.Polygon(l, red);
    holed.RoundRect({0.1f, 0.1f}, {0.9f, 0.9f}, 0.0f, red);
    // Erasing works on what is already drawn, so the square has to come first.
    holed.EraseCircle({0.5f, 0.5f}, 0.2f);
    Image a, b, h;
    full.ToImage(&a);
    half.ToImage(&b);
    holed.ToImage(&h);
    // The L is a 0.4 by 0.8 bar plus a 0.4 by 0.4 foot: 0.32 + 0.16 = 0.48.
    EXPECT_NEAR(coverage(a), 0.48, 0.01);
    EXPECT_NEAR(coverage(b), 0.12, 0.01);
    // Pixel (48, 16) is at (0.75, 0.25), inside the L's bounding box but outside its outline, so a
    // fill that ignored the concave corner would fail here.
    EXPECT_EQ(alphaAt(a, 48, 16), 0) << "the L's notch stays clear";
    EXPECT_EQ(alphaAt(h, 32, 32), 0);
    // The square's 0.8 by 0.8 less the hole of radius 0.2, about 0.514.
    EXPECT_NEAR(coverage(h), 0.64 - 3.14159 * 0.04, 0.01);
  }
}
