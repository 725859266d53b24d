/*
 * Builds a full-screen house ad and runs it from countdown to close. Create makes the node tree;
 * Update then adds real time to watched_, reports the reward once, and lets Refresh derive the
 * close button and the countdown text from that time. Close, Dismiss and Remove end the ad, and
 * closed_ keeps whichever comes first from being followed by another.
 */
#include "game/ui/ads/HouseAdPanel.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace game::ads {
namespace {
engine::Text& Label(engine::GameObject& parent, const char* name, const std::string& text, float size, glm::vec2 pos,
                    glm::vec2 box) {
  auto& go = engine::GameObject::Create(name, &parent.transform());
  auto& rt = engine::RectTransform::Of(go);
  rt.sizeDelta = box;
  rt.anchoredPosition = pos;
  auto& label = go.AddComponent<engine::Text>();
  label.text = text;
  label.fontSize = size;
  label.raycastTarget = false;
  return label;
}
}  // namespace

HouseAdPanel& HouseAdPanel::Create(engine::Transform& parent, Options options) {
  // A negative earnAfterSeconds means an ad without a reward; zero still counts as rewarded.
  bool rewarded = options.earnAfterSeconds >= 0;
  auto& root = engine::GameObject::Create(options.name, &parent);
  engine::RectTransform::Of(root).Stretch();
  auto& shade = root.AddComponent<engine::Image>();
  shade.color = {0.05f, 0.06f, 0.09f, 0.96f};  // covers the game, and catches every touch

  auto& card = engine::GameObject::Create("Ad", &root.transform());
  auto& cardRect = engine::RectTransform::Of(card);
  cardRect.sizeDelta = {1200, 640};
  auto& cardImage = card.AddComponent<engine::Image>();
  cardImage.sprite = "rounded";
  cardImage.color = {0.98f, 0.77f, 0.18f, 1.0f};
  Label(card, "textTag", "Iklan", 28, {-520, 280}, {140, 50}).color = {0.2f, 0.2f, 0.2f, 1};
  Label(card, "textTitle", "Minibus", 96, {0, 140}, {1100, 130}).bold = true;
  Label(card, "textBody",
        rewarded ? "Tonton sampai selesai untuk mendapat hadiahmu."
                 : "Antar penumpang, kumpulkan uang, dan jadikan minibusmu yang terbaik di kota!",
        44, {0, -20}, {1100, 180})
      .color = {0.1f, 0.1f, 0.1f, 1};

  auto& panel = root.AddComponent<HouseAdPanel>();
  // `options` is moved from here on, so the name and the rewarded flag are read above.
  panel.options_ = std::move(options);
  panel.countdown_ = &Label(card, "textCountdown", "", 36, {0, -240}, {1100, 60});
  panel.countdown_->color = {0.1f, 0.1f, 0.1f, 1};

  auto& close = engine::GameObject::Create("btnClose", &root.transform());
  auto& closeRect = engine::RectTransform::Of(close);
  closeRect.anchorMin = closeRect.anchorMax = {1, 1};
  closeRect.pivot = {1, 1};
  closeRect.anchoredPosition = {-40, -40};
  closeRect.sizeDelta = {110, 110};
  auto& closeImage = close.AddComponent<engine::Image>();
  closeImage.sprite = "icon_close";
  auto& button = close.AddComponent<engine::Button>();
  // The listener holds a Ref rather than a raw pointer, so a press that comes after the panel is
  // gone does nothing.
  engine::Ref<HouseAdPanel> self(panel);
  button.onClick.AddListener([self] {
    if (self) self->Close();
  });
  panel.closeButton_ = &close;
  // Needs countdown_ and closeButton_ already set. It hides the button and writes the text at
  // once, rather than at the first Update.
  panel.Refresh();
  return panel;
}

HouseAdPanel::~HouseAdPanel() {
  // Torn down with its scene: the ad it holds may end here and must find the panel closed.
  closed_ = true;
  // Moved to a local so the ad is released at the end of this body, while the panel's members
  // still exist and closed_ is already true.
  auto keep = std::move(options_.keepAlive);
}

// The button is hidden by scaling it to zero, not by deactivating it, so its scale tells whether
// it shows.
bool HouseAdPanel::closeShowing() const { return closeButton_ && closeButton_->transform().localScale().x > 0; }

void HouseAdPanel::Update() {
  if (closed_) return;
  watched_ += engine::Time::unscaledDeltaTime();
  // The small tolerance absorbs rounding in the summed frame times, which could otherwise delay
  // the reward by a frame.
  if (!earned_ && options_.earnAfterSeconds >= 0 && watched_ + 1e-4f >= options_.earnAfterSeconds) {
    earned_ = true;
    if (options_.onEarned) options_.onEarned();
    // The reward handler may have ended this ad, and then there is nothing left to refresh.
    if (closed_) return;
  }
  Refresh();
}

// Seconds are rounded up: with 5 to wait and 1.2 watched, 3.8 are left and the text says 4, so it
// does not reach 0 while time remains.
void HouseAdPanel::Refresh() {
  bool closable = watched_ + 1e-4f >= options_.closeAfterSeconds;
  closeButton_->transform().SetLocalScale(glm::vec3(closable ? 1.0f : 0.0f));
  if (options_.earnAfterSeconds >= 0) {
    float left = options_.earnAfterSeconds - watched_;
    countdown_->text =
        earned_ ? "Hadiah didapat! Tutup iklan untuk melanjutkan."
                : "Hadiah dalam " + std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0f)))) + " detik";
  } else {
    float left = options_.closeAfterSeconds - watched_;
    countdown_->text = closable ? "" : "Tutup dalam " + std::to_string(static_cast<int>(std::ceil(left)));
  }
}

// closed_ is set before the handler runs, so a call back into Close, Dismiss or Remove returns
// early. Locals are destroyed in reverse order, so `keep` goes after the handler.
void HouseAdPanel::Close() {
  if (closed_ || !closeShowing()) return;
  closed_ = true;
  gameObject().SetActive(false);
  engine::Destroy(gameObject());
  auto keep = std::move(options_.keepAlive);  // the ad outlives its own close event
  auto onClosed = std::move(options_.onClosed);
  if (onClosed) onClosed();
}

bool HouseAdPanel::Dismiss() {
  // Tests the same conditions as Close, since Close does not report whether it did anything and
  // the caller counts the true results.
  if (closed_ || !closeShowing() || !gameObject().activeInHierarchy()) return false;
  Close();
  return true;
}

// Takes the ad away without running onClosed, and does not wait for the close button to show.
void HouseAdPanel::Remove() {
  if (closed_) return;
  closed_ = true;
  gameObject().SetActive(false);
  engine::Destroy(gameObject());
  options_.keepAlive.reset();
}

}  // namespace game::ads
