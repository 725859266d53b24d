/*
 * Checks which UI object a touch lands on, what a button makes of it, and when a kept hit answer
 * goes stale. The fixture builds one small canvas tree, and the tests change it by path. They then
 * ask UI::HitTest directly, send pointer events through TestWorld and count clicks, or compare
 * hitVersion before and after. Table tests call Restart and SetUp for each case, so that one
 * case's changes never reach the next.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiKit.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIBehaviour.h"

using namespace engine;
using engine::testing::TestWorld;

namespace {
// Canvas / Back (full screen) / Btn (200×100, centre) / Label (100×40), plus Cover (300×300,
// centre, a later sibling of Back and so drawn above) that starts inactive.
class HitTest : public ::testing::Test {
 protected:
  // Table tests also call this after world.Restart(), so it has to build the whole tree from
  // nothing. It leaves clicks alone, which matters little there since those tests never tap.
  void SetUp() override {
    GameObject& canvas = uikit::Canvas();
    GameObject& back = uikit::Panel("Back", canvas, {0, 0});
    RectTransform::Of(back).Stretch();
    uikit::Button("Btn", back, {200, 100}).onClick.AddListener([this] { ++clicks; });
    GameObject& label = uikit::Rect("Label", *world.Find("Canvas/Back/Btn"), {100, 40});
    label.AddComponent<Text>().text = "OK";
    uikit::Panel("Cover", canvas, {300, 300}).SetActive(false);
  }
  // The offset is from the middle of the 1920 by 1080 screen with y up, while screen y grows
  // downwards, hence the minus: {95, -45} becomes (1055, 585).
  GameObject* Hit(glm::vec2 canvasOffset = {0, 0}) { return UI::HitTest(glm::vec2(960, 540) + glm::vec2(canvasOffset.x, -canvasOffset.y)); }
  // Asked separately from the hit, because a covered button is still drawn. Only the object itself
  // counts, not its children.
  bool Drawn(const std::string& path) {
    GameObject* go = world.Find(path);
    for (auto& item : UI::Collect().items)
      if (item.object == go) return true;
    return false;
  }
  TestWorld world;
  int clicks = 0;
};

// The point is an offset from the screen's centre, as Hit takes it. btnDrawn is always about Btn,
// whatever object is hit.
struct HitCase {
  const char* what;
  std::function<void(TestWorld&)> change;
  glm::vec2 at;
  const char* hit;  // path of the expected top-most object, or null for none
  bool btnDrawn;
};
}  // namespace

TEST_F(HitTest, TopMostShowingRaycastTargetWins) {
  // Points are chosen to tell right from nearly right. Turned by 45 degrees, the button sees {95,
  // -45} at about (35, -99), beyond its half height of 50; unturned, or turned the other way, it
  // would be hit. At double size Btn reaches 200 from the centre and its label 100, so 150 hits
  // the button and not the label.
  const HitCase cases[] = {
      {"a child is above its parent", [](TestWorld&) {}, {0, 0}, "Canvas/Back/Btn/Label", true},
      {"a graphic that is no raycast target lets the hit through",
       [](TestWorld& w) { w.Find("Canvas/Back/Btn/Label")->GetComponent<Text>()->raycastTarget = false; }, {0, 0}, "Canvas/Back/Btn", true},
      {"scale zero is neither hit nor drawn, children included",
       [](TestWorld& w) { w.Find("Canvas/Back/Btn")->transform().SetLocalScale({0, 0, 0}); }, {0, 0}, "Canvas/Back", false},
      {"zero on one axis is enough", [](TestWorld& w) { w.Find("Canvas/Back/Btn")->transform().SetLocalScale({1, 0, 1}); }, {0, 0}, "Canvas/Back", false},
      {"an inactive object is not hit", [](TestWorld& w) { w.Find("Canvas/Back/Btn")->SetActive(false); }, {0, 0}, "Canvas/Back", false},
      {"a later sibling covers", [](TestWorld& w) { w.Find("Canvas/Cover")->SetActive(true); }, {0, 0}, "Canvas/Cover", true},
      {"a group that does not block lets touches through",
       [](TestWorld& w) {
         w.Find("Canvas/Cover")->SetActive(true);
         // The cover is still drawn on top, as in the case before; the group only stops it from
         // taking the touch.
         w.Find("Canvas/Cover")->AddComponent<CanvasGroup>().blocksRaycasts = false;
       },
       {0, 0}, "Canvas/Back/Btn/Label", true},
      {"a hidden parent hides its children", [](TestWorld& w) { w.Find("Canvas/Back")->SetActive(false); }, {0, 0}, nullptr, false},
      {"a parent at scale zero hides its children",
       [](TestWorld& w) { w.Find("Canvas/Back")->transform().SetLocalScale({0, 0, 1}); }, {0, 0}, nullptr, false},
      {"an inactive canvas is ignored", [](TestWorld& w) { w.Find("Canvas")->SetActive(false); }, {0, 0}, nullptr, false},
      {"a disabled canvas is ignored", [](TestWorld& w) { w.Find("Canvas")->GetComponent<Canvas>()->SetEnabled(false); }, {0, 0}, nullptr, false},
      {"outside the button hits what is behind", [](TestWorld&) {}, {150, 0}, "Canvas/Back", true},
      {"a rotated button is hit as drawn",
       [](TestWorld& w) { w.Find("Canvas/Back/Btn")->transform().SetLocalEulerAngles({0, 0, 45}); }, {95, -45}, "Canvas/Back", true},
      {"a scaled-up button is hit where it is drawn",
       [](TestWorld& w) { w.Find("Canvas/Back/Btn")->transform().SetLocalScale({2, 2, 1}); }, {150, 0}, "Canvas/Back/Btn", true},
      {"a canvas with a higher sort order is above",
       [](TestWorld&) { RectTransform::Of(uikit::Panel("Top", uikit::Canvas("Popups", 10), {0, 0})).Stretch(); }, {0, 0}, "Popups/Top", true},
      {"a canvas with a lower sort order is below",
       [](TestWorld&) { RectTransform::Of(uikit::Panel("Under", uikit::Canvas("Scene", -10), {0, 0})).Stretch(); }, {0, 0}, "Canvas/Back/Btn/Label", true},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.what);
    world.Restart();
    SetUp();
    c.change(world);
    GameObject* hit = Hit(c.at);
    // A null on either side becomes the text "(none)", so an unexpected miss fails with a readable
    // message instead of following a null pointer.
    EXPECT_EQ(hit ? hit->path() : "(none)", c.hit ? c.hit : "(none)");
    EXPECT_EQ(Drawn("Canvas/Back/Btn"), c.btnDrawn);
  }
}

TEST_F(HitTest, TapClicksOnlyAShowingUncoveredButton) {
  // The result tells whether the target was on show to be tapped, not whether it was clicked, so
  // clicks is checked as well.
  EXPECT_TRUE(world.Tap("Canvas/Back/Btn"));
  EXPECT_EQ(clicks, 1);  // the label on the button passes the click to it

  world.Find("Canvas/Cover")->SetActive(true);
  EXPECT_TRUE(world.Tap("Canvas/Back/Btn"));  // showing, but the cover takes the touch
  EXPECT_EQ(clicks, 1);
  world.Find("Canvas/Cover")->SetActive(false);

  // Each obstacle is removed before the next one is set up, so only one at a time can be what
  // stops the click.
  world.Find("Canvas/Back/Btn")->GetComponent<Button>()->interactable = false;
  EXPECT_TRUE(world.Tap("Canvas/Back/Btn"));
  EXPECT_EQ(clicks, 1);
  world.Find("Canvas/Back/Btn")->GetComponent<Button>()->interactable = true;

  // The group sits on the parent, so this shows that switching it off reaches the buttons below.
  world.Find("Canvas/Back")->AddComponent<CanvasGroup>().interactable = false;
  EXPECT_TRUE(world.Tap("Canvas/Back/Btn"));
  EXPECT_EQ(clicks, 1);
  world.Find("Canvas/Back")->GetComponent<CanvasGroup>()->interactable = true;

  world.Find("Canvas/Back/Btn")->transform().SetLocalScale({0, 0, 0});
  EXPECT_FALSE(world.Tap("Canvas/Back/Btn"));
  world.Find("Canvas/Back/Btn")->transform().SetLocalScale({1, 1, 1});

  // Btn is 200 wide, so its left edge is now at 1900, far past the screen's edge at 960 from the
  // centre.
  RectTransform::Of(*world.Find("Canvas/Back/Btn")).anchoredPosition = {2000, 0};
  EXPECT_FALSE(world.Tap("Canvas/Back/Btn"));  // off the screen
  EXPECT_FALSE(world.Tap("Canvas/Back/Nothing"));
  // Still the one click from the first tap; a missing path gives false and disturbs nothing.
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, ClickNeedsReleaseOnTheSameButton) {
  GameObject& other = *world.Find("Canvas/Back");
  int otherClicks = 0;
  // Centred 400 to the right, Other covers 300 to 500, clear of Btn, which ends at 100.
  uikit::Button("Other", other, {200, 100}, {400, 0}).onClick.AddListener([&] { ++otherClicks; });

  // Down on Btn, slide onto Other (past the drag threshold, but nobody drags), release there.
  ASSERT_TRUE(world.PointerDown("Canvas/Back/Btn"));
  EXPECT_TRUE(world.Find("Canvas/Back/Btn")->GetComponent<Button>()->isPressed());
  // Queued events are handled when a frame runs, so nothing can be checked before RunFrames. The
  // release is at Other's centre.
  Input::QueuePointer({PointerEvent::Type::Up, 0, {960 + 400, 540}});
  world.RunFrames(1);
  // Neither button had both halves of a click: Btn saw the press and Other only the release.
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(otherClicks, 0);
  EXPECT_FALSE(world.Find("Canvas/Back/Btn")->GetComponent<Button>()->isPressed());

  // Wandering off and coming back before release still clicks.
  ASSERT_TRUE(world.PointerDown("Canvas/Back/Btn"));
  // The two moves cancel out, so the release comes over Btn again. Leaving the button must not
  // forget the press for good.
  ASSERT_TRUE(world.Drag("Canvas/Back/Btn", {400, 0}));
  ASSERT_TRUE(world.Drag("Canvas/Back/Btn", {-400, 0}));
  ASSERT_TRUE(world.EndDrag("Canvas/Back/Btn"));
  EXPECT_EQ(clicks, 1);

  // A cancelled touch never clicks.
  ASSERT_TRUE(world.PointerDown("Canvas/Back/Btn"));
  // Sent at Btn's own centre, where a normal release would have clicked; clicks keeps its 1 from
  // before.
  Input::QueuePointer({PointerEvent::Type::Cancel, 0, {960, 540}});
  world.RunFrames(1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, ClickHandlerDestroyingItsWindowIsSafe) {
  GameObject& back = *world.Find("Canvas/Back");
  // This listener runs after the fixture's counting one and destroys the button in the middle of
  // its own onClick. The reference to back is dead from then on, so the test looks the object up
  // by path again.
  world.Find("Canvas/Back/Btn")->GetComponent<Button>()->onClick.AddListener([&] { DestroyImmediate(back); });
  EXPECT_TRUE(world.Tap("Canvas/Back/Btn"));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world.Find("Canvas/Back"), nullptr);
  // Further frames let the event system come back to anything it still remembers of the press.
  world.RunFrames(2);
}

// The hit version tells a caller when an answer it kept may be wrong: it moves with whatever can
// switch a hit on or off, and stays put for what cannot (so a drive's moving marks cost no walk).
TEST_F(HitTest, HitVersionMovesWhenWhatCanBeHitComesOrGoes) {
  // The version is compared only for being different, so a change may move it by more than one.
  struct VersionCase {
    const char* what;
    std::function<void(TestWorld&)> change;
    bool moves;
  };
  const VersionCase cases[] = {
      {"a window shown", [](TestWorld& w) { w.Find("Canvas/Cover")->SetActive(true); }, true},
      {"a parent of raycast targets hidden", [](TestWorld& w) { w.Find("Canvas/Back")->SetActive(false); }, true},
      {"a raycast target switched off", [](TestWorld& w) { w.Find("Canvas/Back/Btn")->GetComponent<Image>()->SetEnabled(false); }, true},
      {"a raycast target added", [](TestWorld& w) { uikit::Panel("New", *w.Find("Canvas"), {10, 10}); }, true},
      {"a raycast target destroyed", [](TestWorld& w) { DestroyImmediate(*w.Find("Canvas/Back/Btn")); }, true},
      {"a canvas switched off", [](TestWorld& w) { w.Find("Canvas")->GetComponent<Canvas>()->SetEnabled(false); }, true},
      {"a canvas group added", [](TestWorld& w) { w.Find("Canvas/Back")->AddComponent<CanvasGroup>(); }, true},
      {"a graphic that takes no hits shown and hidden",
       [](TestWorld& w) {
         GameObject& mark = uikit::Rect("Mark", *w.Find("Canvas"), {10, 10});
         // Switched off before the Image is added, since a new Image takes hits until told
         // otherwise. Added to an active object, it would count as a target for a moment and move
         // the version.
         mark.SetActive(false);
         mark.AddComponent<Image>().raycastTarget = false;
         mark.SetActive(true);
         mark.SetActive(false);
       },
       false},
      {"a widget moved, turned and scaled",
       [](TestWorld& w) {
         // The version follows what can be hit, not where it is, so moving, turning and scaling to
         // a size above zero leave it alone.
         GameObject& btn = *w.Find("Canvas/Back/Btn");
         RectTransform::Of(btn).anchoredPosition = {300, 0};
         btn.transform().SetLocalEulerAngles({0, 0, 30});
         btn.transform().SetLocalScale({2, 2, 1});
       },
       false},
      {"an active object switched on again", [](TestWorld& w) { w.Find("Canvas/Back")->SetActive(true); }, false},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.what);
    world.Restart();
    SetUp();
    // Read after SetUp, because building the tree adds raycast targets and so moves the version
    // too.
    unsigned before = UIBehaviour::hitVersion();
    c.change(world);
    EXPECT_EQ(UIBehaviour::hitVersion() != before, c.moves);
  }
}
