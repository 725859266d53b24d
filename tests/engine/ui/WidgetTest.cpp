/*
 * Exercises the slider, input field, toggle and colour picker the way a user would, by pointer
 * presses, drags and typed text, and also through their setters. Each test builds one widget on
 * the fixture's canvas, collects the values passed to its change event and compares them with the
 * widget's own state. That list matters as much as the final value, since it shows that steps
 * which change nothing raise no event. Queued text is handled when a frame runs, so a RunFrames
 * call stands between typing and checking.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "UiKit.h"
#include "engine/ui/ColorPicker.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
class WidgetTest : public ::testing::Test {
 protected:
  WidgetTest() : canvas(uikit::Canvas()) {}
  // Must stay above canvas, because the constructor creates the canvas object in this world.
  TestWorld world;
  GameObject& canvas;
};
}  // namespace

TEST_F(WidgetTest, SliderFollowsPressAndDragInWholeNumbers) {
  GameObject& go = uikit::Panel("Gear", canvas, {1000, 50});
  auto& slider = go.AddComponent<Slider>();
  slider.minValue = 0;
  slider.maxValue = 10;
  slider.wholeNumbers = true;
  std::vector<float> seen;
  slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });

  // The slider is 1000 wide, so −300 from its centre is 200 from the left end, and 0.2 of the
  // range 0 to 10 is 2.
  ASSERT_TRUE(world.PointerDown("Canvas/Gear", {-300, 0}));  // 20% along: at once, no threshold
  EXPECT_EQ(slider.value(), 2.0f);
  // The finger is now at 130, which is 0.63 along: 6.3 rounds to 6. The next move to 132 gives
  // 6.32 and the same step.
  ASSERT_TRUE(world.Drag("Canvas/Gear", {430, 0}));  // 63%
  EXPECT_EQ(slider.value(), 6.0f);
  ASSERT_TRUE(world.Drag("Canvas/Gear", {2, 30}));  // a wobble inside the same step changes nothing
  ASSERT_TRUE(world.Drag("Canvas/Gear", {900, 0}));  // far past the end
  EXPECT_EQ(slider.value(), 10.0f);
  ASSERT_TRUE(world.EndDrag("Canvas/Gear"));
  EXPECT_EQ(seen, (std::vector<float>{2, 6, 10}));

  slider.interactable = false;
  // The press still lands on the disabled slider, which is why it succeeds, but the value must not
  // follow it.
  ASSERT_TRUE(world.PointerDown("Canvas/Gear", {-450, 0}));
  ASSERT_TRUE(world.EndDrag("Canvas/Gear"));
  EXPECT_EQ(slider.value(), 10.0f);
}

TEST_F(WidgetTest, SliderRangesDirectionsAndHandle) {
  GameObject& go = uikit::Panel("Gear", canvas, {50, 300});
  auto& slider = go.AddComponent<Slider>();
  slider.minValue = -1;
  slider.maxValue = 1;
  slider.wholeNumbers = true;
  slider.direction = Slider::Direction::BottomToTop;
  GameObject& area = uikit::Rect("Area", go, {0, 0});
  RectTransform::Of(area).Stretch();
  GameObject& handle = uikit::Panel("Handle", area, {50, 40});
  slider.handleRect = &RectTransform::Of(handle);
  slider.SetValueWithoutNotify(0);
  // Zero is halfway between −1 and 1, so the handle's anchor sits in the middle of the stretched
  // area.
  EXPECT_EQ(RectTransform::Of(handle).anchorMin.y, 0.5f);

  // 140 above the centre is 290 of 300 from the bottom, or about 0.93 on the scale from −1 to 1,
  // which rounds to 1.
  ASSERT_TRUE(world.PointerDown("Canvas/Gear", {0, 140}));  // near the top: drive
  EXPECT_EQ(slider.value(), 1.0f);
  ASSERT_TRUE(world.EndDrag("Canvas/Gear"));

  // Pressing on the handle keeps the finger's offset: the value only moves with the finger.
  ASSERT_TRUE(world.PointerDown("Canvas/Gear/Area/Handle", {0, -15}));
  EXPECT_EQ(slider.value(), 1.0f);
  ASSERT_TRUE(world.Drag("Canvas/Gear/Area/Handle", {0, -290}));
  EXPECT_EQ(slider.value(), -1.0f);
  ASSERT_TRUE(world.EndDrag("Canvas/Gear/Area/Handle"));

  slider.SetValue(7);  // clamped
  EXPECT_EQ(slider.value(), 1.0f);
  // NaN has no place in the range and must not become the value. The 1 from the line above stays.
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(slider.value(), 1.0f);
}

TEST_F(WidgetTest, InputFieldTypingLimitAndBackspace) {
  GameObject& go = uikit::Panel("Name", canvas, {400, 80}, {0, 200});
  auto& label = uikit::Rect("Text", go, {380, 60}).AddComponent<Text>();
  auto& placeholder = uikit::Rect("Hint", go, {380, 60}).AddComponent<Text>();
  auto& field = go.AddComponent<InputField>();
  field.textComponent = &label;
  field.placeholder = &placeholder;
  field.characterLimit = 5;
  std::vector<std::string> changes, ends;
  field.onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });
  field.onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  uikit::Panel("Elsewhere", canvas, {100, 100}, {0, -300});
  world.RunFrames(1);

  // Text that arrives without focus is dropped, not saved up: it does not turn up once the field
  // is focused further down.
  Input::QueueText("ignored");  // not focused yet
  world.RunFrames(1);
  EXPECT_EQ(field.text(), "");
  EXPECT_TRUE(placeholder.enabled());

  ASSERT_TRUE(world.Tap("Canvas/Name"));
  ASSERT_TRUE(field.isFocused());
  Input::QueueText("ab\xC3\xA9");  // "abé": three characters, four bytes
  world.RunFrames(1);
  EXPECT_EQ(field.text(), "ab\xC3\xA9");
  EXPECT_EQ(label.text, "ab\xC3\xA9");
  // The caret is a byte offset, so it stands at 4 after three characters.
  EXPECT_EQ(label.caret(), 4);
  EXPECT_FALSE(placeholder.enabled());

  Input::QueueText("defgh");  // only two more fit
  world.RunFrames(1);
  // The limit counts characters, not bytes: five characters fit although they take six bytes. The
  // literal is split because the hex escape would otherwise swallow the "d" and "e".
  EXPECT_EQ(field.text(), "ab\xC3\xA9" "de");

  world.Key(KeyCode::Backspace);
  world.Key(KeyCode::Backspace);
  world.Key(KeyCode::Backspace);  // removes the whole two-byte character
  EXPECT_EQ(field.text(), "ab");
  EXPECT_EQ(field.caretPosition(), 2);

  Input::QueueText("\xFF" "c\n\x01");  // a stray byte and control characters are dropped
  world.RunFrames(1);
  EXPECT_EQ(field.text(), "abc");

  ASSERT_TRUE(world.Tap("Canvas/Elsewhere"));  // a press elsewhere ends the edit
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(label.caret(), -1);
  EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
  // One event for each batch of typed text and one for each backspace. The ignored text and the
  // letters over the limit leave no entry of their own.
  EXPECT_EQ(changes, (std::vector<std::string>{"ab\xC3\xA9", "ab\xC3\xA9" "de", "ab\xC3\xA9" "d", "ab\xC3\xA9", "ab", "abc"}));

  ASSERT_TRUE(world.Tap("Canvas/Name"));
  world.Key(KeyCode::Return);
  EXPECT_FALSE(field.isFocused());
  // Return ends the edit and reports it even though the text did not change in between.
  EXPECT_EQ(ends.size(), 2u);

  field.SetText("toolongtext");  // code is held to the limit too
  EXPECT_EQ(field.text(), "toolo");
}

TEST_F(WidgetTest, InputFieldContentRules) {
  struct Case {
    InputField::ContentType type;
    bool upper;
    const char* typed;
    const char* expected;
  };
  const Case cases[] = {
      {InputField::ContentType::Standard, true, "b 1234 xy", "B 1234 XY"},
      {InputField::ContentType::IntegerNumber, false, "-12-3a4", "-1234"},
      {InputField::ContentType::DecimalNumber, false, "1.5.2x", "1.52"},
      {InputField::ContentType::Alphanumeric, false, "ab-c d9!", "abcd9"},
      {InputField::ContentType::Password, false, "secret", "secret"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case starts from a restarted world and builds its own canvas, so the fixture's canvas
    // reference is not used in this test.
    world.Restart();
    GameObject& cv = uikit::Canvas();
    GameObject& go = uikit::Panel("Field", cv, {400, 80});
    auto& label = uikit::Rect("Text", go, {380, 60}).AddComponent<Text>();
    auto& field = go.AddComponent<InputField>();  // finds its label by itself
    field.contentType = c.type;
    field.upperCase = c.upper;
    ASSERT_TRUE(world.Tap("Canvas/Field"));
    Input::QueueText(c.typed);
    world.RunFrames(1);
    EXPECT_EQ(field.text(), c.expected);
    if (c.type == InputField::ContentType::Password) {
      // Only the label is masked, with one asterisk for each of the six characters. The field's
      // own text stays readable to code.
      EXPECT_EQ(label.text, "******");
    }
  }
}

TEST_F(WidgetTest, ToggleFlipsOnClickAndShowsItsCheck) {
  GameObject& go = uikit::Panel("Toggle", canvas, {80, 80});
  auto& check = uikit::Rect("Check", go, {60, 60}).AddComponent<Image>();
  auto& toggle = go.AddComponent<Toggle>();
  toggle.SetGraphic(&check);
  std::vector<bool> seen;
  toggle.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  // The toggle starts switched off, and handing it the graphic is enough to hide the check, before
  // any click.
  EXPECT_FALSE(check.enabled());
  ASSERT_TRUE(world.Tap("Canvas/Toggle"));
  // The first tap switched the check on, so it now lies over the toggle and takes the hit itself.
  ASSERT_TRUE(world.Tap("Canvas/Toggle/Check"));  // the check passes the tap to its toggle
  ASSERT_TRUE(world.Tap("Canvas/Toggle"));
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true}));
  EXPECT_TRUE(check.enabled());
}

TEST_F(WidgetTest, ColorPickerGivesALiveColourWhileDragging) {
  // 500×400: the square spans x −250…170 (420 wide) and the hue bar x 190…250.
  GameObject& go = uikit::Rect("Picker", canvas, {500, 400});
  auto& picker = go.AddComponent<ColorPicker>();
  picker.SetCurrentColorWithoutNotify({1, 0, 0, 1});
  EXPECT_NEAR(picker.hue(), 0.0f, 1e-5f);
  std::vector<glm::vec4> seen;
  picker.onValueChanged.AddListener([&](const glm::vec4& c) { seen.push_back(c); });

  ASSERT_TRUE(world.PointerDown("Canvas/Picker", {170, 200}));  // top-right of the square: pure red
  // The picker already holds pure red, so a press on that same colour raises no event.
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(world.Drag("Canvas/Picker", {0, -200}));  // down to half value
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen.back().r, 0.5f, 0.01f);
  EXPECT_NEAR(seen.back().g, 0.0f, 0.01f);
  // The press decides which part the drag works. The finger's x is held to the square's right
  // edge, so saturation stays 1 and hue stays 0.
  ASSERT_TRUE(world.Drag("Canvas/Picker", {100, 0}));  // into the bar: the drag stays in the square
  EXPECT_NEAR(picker.saturation(), 1.0f, 1e-5f);
  EXPECT_NEAR(picker.hue(), 0.0f, 1e-5f);
  ASSERT_TRUE(world.Drag("Canvas/Picker", {-520, 0}));  // left edge: grey
  EXPECT_NEAR(seen.back().r, seen.back().g, 0.01f);
  ASSERT_TRUE(world.EndDrag("Canvas/Picker"));
  EXPECT_EQ(seen.size(), 2u);  // the move that changed nothing raised nothing

  // The last drag left a grey, on which a change of hue would not show, so full saturation and
  // value come first. The list is cleared afterwards so that only the press is counted.
  picker.SetHSV({0.0f, 1.0f, 1.0f});
  seen.clear();
  // The bar runs from −200 to 200, so a y of 66.7 is 266.7 / 400 = 2/3 of the way up.
  ASSERT_TRUE(world.PointerDown("Canvas/Picker", {220, 200.0f / 3.0f}));  // hue bar at 2/3: blue
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen.back().b, 1.0f, 0.02f);
  EXPECT_NEAR(seen.back().r, 0.0f, 0.02f);
  EXPECT_EQ(picker.CurrentColor(), seen.back());
  ASSERT_TRUE(world.EndDrag("Canvas/Picker"));
}

TEST_F(WidgetTest, ColourConversionsRoundTrip) {
  // White and black are included because they have no hue of their own. Only the RGB result is
  // compared, so whatever hue the conversion picks for them is fine.
  const glm::vec3 colours[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0.2f, 0.4f, 0.6f}, {1, 1, 1}, {0, 0, 0}, {0.9f, 0.1f, 0.5f}};
  for (glm::vec3 c : colours) {
    glm::vec3 back = ColorPicker::HSVToRGB(ColorPicker::RGBToHSV(c));
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
  }
}
