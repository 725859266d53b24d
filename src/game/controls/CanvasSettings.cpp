/*
 * Builds the settings window and carries its choices between the widgets, the working values and
 * the stored prefs. Create lays out the widgets and binds them, Awake loads the stored values and
 * applies quality and volume, and Start connects the listeners. While the window is open, volume,
 * language and the pin button act at once, whereas quality level, render distance and steering
 * layout wait for Close, which stores and applies them. A list of windows kept per context lets
 * AnyOpen and CloseOpen find an open one.
 */
#include "game/controls/CanvasSettings.h"

#include "engine/Context.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/controls/InputTypeChooser.h"
#include "game/controls/TouchControlsVisibility.h"
#include "game/data/catalog/Database.h"
#include "game/hud/GameManagerUI.h"
#include "game/ui/Audio2D.h"
#include "game/ui/GlobalUI.h"
#include "game/ui/I18n.h"
#include "game/ui/I18nTextTranslator.h"
#include "game/ui/Widgets.h"
#include "vehicle/VehicleCamera.h"
#include "vehicle/VehicleRegistry.h"

namespace game {

namespace {

constexpr glm::vec4 kUnselected{0.55f, 0.58f, 0.64f, 1.0f};

// Every settings window alive in one world (one per scene, but a lobby and a loading drive may
// overlap); held in the world's context.
struct SettingsWindows {
  std::vector<engine::Ref<CanvasSettings>> all;
};

std::vector<engine::Ref<CanvasSettings>>& All(engine::Context& ctx) { return ctx.Get<SettingsWindows>().all; }

engine::Slider& SettingSlider(const std::string& name, engine::Transform& parent, glm::vec2 position, float min,
                              float max, bool whole) {
  engine::Image& back = Widgets::Box(name, parent, position, {520, 56}, {0.05f, 0.07f, 0.10f, 0.9f}, "rounded");
  auto& slider = back.gameObject().AddComponent<engine::Slider>();
  slider.minValue = min;
  slider.maxValue = max;
  slider.wholeNumbers = whole;
  return slider;
}

void Row(const std::string& name, engine::Transform& panel, float y, const std::string& key) {
  Widgets::KeyLabel(name, panel, {-360, y}, {300, 70}, key, 40).bold = true;
}

// Whether the on-screen pedals, steering and gear lever stay while the keys or a controller drive:
// one button that switches between "hide them" and "always show". It takes effect at once.
// Gives back what repaints its caption, for a switch of language.
std::function<void()> PinTouchRow(engine::Transform& panel, float y) {
  Row("labelTouch", panel, y, "settings.touch");
  engine::Text* caption = nullptr;
  engine::Button& pin = Widgets::CaptionButton("btnPinTouch", panel, {180, y}, {790, 90}, "", &caption);
  engine::Ref<engine::Text> captionRef(caption);
  engine::Ref<engine::Image> imageRef(pin.gameObject().GetComponent<engine::Image>());
  // The closure outlives this function, as both the click listener and Parts keep a copy, so it
  // holds Refs and checks them before each repaint.
  auto show = [captionRef, imageRef] {
    bool pinned = TouchControlsVisibility::Pinned();
    if (captionRef) captionRef->text = I18n::Fields[pinned ? "settings.touch.always" : "settings.touch.auto"];
    if (imageRef) imageRef->color = pinned ? Widgets::kAccent : kUnselected;
  };
  show();
  pin.onClick.AddListener([show] {
    TouchControlsVisibility::SetPinned(!TouchControlsVisibility::Pinned());
    // Close does not write the pin, so the press saves it.
    engine::PlayerPrefs::Save();
    show();
  });
  return show;
}

engine::Image* ImageOf(const engine::Ref<engine::Button>& b) {
  return b ? b->gameObject().GetComponent<engine::Image>() : nullptr;
}

// A stored graphics level outside the quality levels (an edited or older prefs file) is taken as
// the nearest one, so the slider, the quality level and the render distance agree.
int ClampLevel(int level) { return std::clamp(level, 0, engine::QualitySettings::kLevels - 1); }

// The finite test comes first because clamp does not catch NaN; NaN or infinity becomes the
// default, while 1.7 becomes 1 and -0.2 becomes 0.
float ClampVolume(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : CanvasSettings::kDefaultAudio; }

}  // namespace

CanvasSettings& CanvasSettings::Create(engine::GameObject* canvasParent, InputTypeChooser* chooser,
                                       GameManagerUI* hud) {
  engine::BuildScope scope;  // Awake and Start see the finished widgets
  engine::GameObject* rootGo = nullptr;
  if (canvasParent) {
    rootGo = &Widgets::Full("CanvasSettings", canvasParent->transform());
  } else {
    rootGo = &engine::GameObject::Create("CanvasSettings");
    rootGo->AddComponent<engine::Canvas>().sortOrder = kSortOrder;
    engine::RectTransform::Of(*rootGo);
  }
  engine::GameObject& root = *rootGo;
  engine::Transform& win = Widgets::Full("window", root.transform()).transform();
  Widgets::Cover("dim", win, Widgets::kDim);
  engine::Transform& panel = Widgets::Box("panel", win, {0, 0}, {1200, 820}, Widgets::kWindow, "rounded").transform();
  Widgets::KeyLabel("textTitle", panel, {0, 340}, {1000, 90}, "settings.title", 56).bold = true;

  Row("labelGraphic", panel, 225, "settings.graphic");
  // Whole steps from 0 to kLevels - 1, the same range ClampLevel allows, so the slider's value
  // converts to a level without rounding.
  engine::Slider& graphic = SettingSlider("sliderGraphic", panel, {80, 225}, 0,
                                          static_cast<float>(engine::QualitySettings::kLevels - 1), true);
  engine::Text& graphicName = Widgets::Label("textGraphic", graphic.transform(), {380, 0}, {220, 60}, "", 36);

  Row("labelAudio", panel, 120, "settings.audio");
  engine::Slider& audio = SettingSlider("sliderAudio", panel, {80, 120}, 0, 1, false);

  Row("labelControl", panel, 15, "settings.control");
  engine::Button& arrow = Widgets::KeyButton("btnControlArrow", panel, {-90, 15}, {250, 90}, "settings.control.arrow");
  engine::Button& steer = Widgets::KeyButton("btnControlSteer", panel, {180, 15}, {250, 90}, "settings.control.steer");
  engine::Button& analog =
      Widgets::KeyButton("btnControlAnalog", panel, {450, 15}, {250, 90}, "settings.control.analog");

  std::function<void()> showPinned = PinTouchRow(panel, -90);

  Row("labelLanguage", panel, -195, "settings.language");
  engine::Button& id = Widgets::KeyButton("btnID", panel, {-40, -195}, {340, 90}, "settings.lang.id");
  engine::Button& en = Widgets::KeyButton("btnEN", panel, {330, -195}, {340, 90}, "settings.lang.en");

  engine::Button& close = Widgets::KeyButton("btnClose", panel, {0, -325}, {340, 100}, "ui.close");

  // The component sits on the root, not on the window, and gets its parts before the build scope
  // ends, since Awake needs the HUD for ApplyVolume and Start adds its listeners to the bound
  // widgets.
  auto& self = root.AddComponent<CanvasSettings>();
  Parts parts;
  parts.window = &win.gameObject();
  parts.close = &close;
  parts.graphicSlider = &graphic;
  parts.audioSlider = &audio;
  parts.graphicName = &graphicName;
  parts.arrow = &arrow;
  parts.steer = &steer;
  parts.analog = &analog;
  parts.indonesian = &id;
  parts.english = &en;
  parts.showPinned = std::move(showPinned);
  parts.chooser = chooser;
  parts.hud = hud;
  self.Bind(std::move(parts));
  // Hides only the window child; the root stays active, so the stored level and volume are applied
  // even if the player never opens the settings.
  win.gameObject().SetActive(false);
  return self;
}

void CanvasSettings::Bind(Parts parts) { parts_ = std::move(parts); }

float CanvasSettings::ToDecibel(float volume) {
  // Written as a negated test so that NaN also counts as silence; log10 of 0 would be minus
  // infinity.
  if (!(volume > 0)) return engine::AudioMixer::kSilentDb;
  // Half volume gives 20 × log10(0.5), about -6 dB, 0.1 gives -20 dB and full volume 0 dB. The
  // floor keeps tiny volumes from falling below the silent level.
  return std::max(20.0f * std::log10(volume), engine::AudioMixer::kSilentDb);
}

void CanvasSettings::ApplyVolume(float volume) {
  float dB = ToDecibel(volume);
  // A paused drive must stay muted, so the level goes to the HUD and the mixers are left alone;
  // writing them here would bring the sound back during the pause.
  if (parts_.hud && parts_.hud->paused()) {
    parts_.hud->SetResumeVolume(dB);
    return;
  }
  if (parts_.mixer) parts_.mixer->SetFloat("volume", dB);
  if (parts_.mixerVehicle) parts_.mixerVehicle->SetFloat("volume", dB);
}

void CanvasSettings::Awake() {
  All(context()).emplace_back(this);
  if (!parts_.mixer) parts_.mixer = &engine::AudioMixer::Get(Audio2D::kMixerName);
  if (!parts_.mixerVehicle) parts_.mixerVehicle = &engine::AudioMixer::Get(GameManagerUI::kVehicleMixerName);
  // Level and volume are clamped on reading, so the working values start within range; the control
  // type is taken as it stands, and ReloadControl treats an unknown one as arrow.
  graphicLevel_ = ClampLevel(engine::PlayerPrefs::GetInt(kGraphicKey, kDefaultGraphic));
  audioVolume_ = ClampVolume(engine::PlayerPrefs::GetFloat(kAudioKey, kDefaultAudio));
  controlType_ = engine::PlayerPrefs::GetString(kControlKey, "arrow");
  engine::QualitySettings::SetQualityLevel(graphicLevel_);
  // Comes after the mixer lookups: ApplyVolume skips a null mixer, so run earlier it could leave
  // the stored volume unapplied.
  ApplyVolume(audioVolume_);
}

void CanvasSettings::OnDestroy() {
  auto& all = All(context());
  // Also sweeps out Refs whose window is already gone, besides this one.
  all.erase(std::remove_if(all.begin(), all.end(), [this](const auto& r) { return !r || r == this; }), all.end());
}

void CanvasSettings::Start() {
  if (parts_.graphicSlider)
    parts_.graphicSlider->onValueChanged.AddListener([this](float v) {
      graphicLevel_ = static_cast<std::int32_t>(v);
      ShowGraphicName();
    });
  if (parts_.audioSlider)
    parts_.audioSlider->onValueChanged.AddListener([this](float v) {
      audioVolume_ = v;
      ApplyVolume(audioVolume_);
    });
  if (parts_.arrow) parts_.arrow->onClick.AddListener([this] { ReloadControl("arrow"); });
  if (parts_.steer) parts_.steer->onClick.AddListener([this] { ReloadControl("steer"); });
  if (parts_.analog) parts_.analog->onClick.AddListener([this] { ReloadControl("analog"); });

  lang_ = engine::PlayerPrefs::GetString(kLangKey, "id");
  ShowLanguage();
  if (parts_.indonesian)
    parts_.indonesian->onClick.AddListener([this] {
      // A press on the language already in use does nothing, which spares a needless save and a
      // switch of all texts.
      if (lang_ == "en") ChooseLanguage("id");
    });
  if (parts_.english)
    parts_.english->onClick.AddListener([this] {
      if (lang_ == "id") ChooseLanguage("en");
    });
  if (parts_.close) parts_.close->onClick.AddListener([this] { Close(); });
}

void CanvasSettings::ChooseLanguage(const std::string& lang) {
  // Stored before the switch, because OnLanguageChanged reads the language back from this key; in
  // the other order the buttons could show the old one.
  engine::PlayerPrefs::SetString(kLangKey, lang);
  engine::PlayerPrefs::Save();
  lang_ = lang;
  // Every scene's texts take the new language now, this window's among them; nothing restarts.
  I18n::SwitchLanguage(lang);
}

void CanvasSettings::ShowLanguage() {
  // The current language's button looks active, the other one grey.
  if (engine::Image* current = ImageOf(lang_ == "en" ? parts_.english : parts_.indonesian))
    current->color = Widgets::kAccent;
  if (engine::Image* other = ImageOf(lang_ == "en" ? parts_.indonesian : parts_.english)) other->color = kGrey;
}

void CanvasSettings::OnLanguageChanged() {
  // Another window of the run may have switched: follow it, so the buttons tell the truth.
  lang_ = engine::PlayerPrefs::GetString(kLangKey, lang_);
  ShowLanguage();
  // The level name and the pin caption depend on current state as well as on the language, so they
  // are looked up again here.
  ShowGraphicName();
  if (parts_.showPinned) parts_.showPinned();
}

void CanvasSettings::Show() {
  // Refreshes the widgets while they are still hidden, so the window appears with the current
  // working values.
  ReloadUI();
  if (parts_.window) parts_.window->SetActive(true);
}

// Counts the parents too: a window switched on under a hidden canvas is not open.
bool CanvasSettings::IsOpen() const { return parts_.window && parts_.window->activeInHierarchy(); }

void CanvasSettings::ReloadUI() {
  // Without notifying: showing the window must not touch the mixers (a paused drive keeps them
  // muted) nor the working values.
  if (parts_.graphicSlider) parts_.graphicSlider->SetValueWithoutNotify(static_cast<float>(graphicLevel_));
  if (parts_.audioSlider) parts_.audioSlider->SetValueWithoutNotify(audioVolume_);
  ShowGraphicName();
  ReloadControl(controlType_);
}

void CanvasSettings::ShowGraphicName() {
  if (!parts_.graphicName) return;
  const auto& names = engine::QualitySettings::names();
  // Level 3 looks up the text settings.quality.3; a level with neither a text nor an engine name
  // shows its bare number.
  int level = ClampLevel(graphicLevel_);
  // The level's name in the player's language; the engine's own name where no text is given.
  if (const std::string* text = I18n::Fields.Find("settings.quality." + std::to_string(level)))
    parts_.graphicName->text = *text;
  else
    parts_.graphicName->text =
        level < static_cast<int>(names.size()) ? names[static_cast<size_t>(level)] : std::to_string(level);
}

void CanvasSettings::ReloadControl(const std::string& cur) {
  controlType_ = cur;
  // Any name besides steer and analog selects the arrow button, so an unknown stored type still
  // highlights one of the three.
  engine::Button* selected = cur == "steer"    ? parts_.steer.get()
                             : cur == "analog" ? parts_.analog.get()
                                               : parts_.arrow.get();
  for (const auto* b : {&parts_.arrow, &parts_.steer, &parts_.analog}) {
    engine::Image* image = ImageOf(*b);
    if (!image) continue;
    bool on = b->get() == selected;
    image->sprite = on ? def_.selectedSprite : def_.unselectedSprite;
    // The pictures alone may look alike in a plain theme: the tint tells them apart too.
    image->color = on ? Widgets::kAccent : kUnselected;
  }
}

// The volume is stored but not applied again, as the slider has already sent it to the mixers or
// the HUD. Saving comes before the chooser's Reload so that the prefs hold the new layout by then.
void CanvasSettings::Close() {
  engine::PlayerPrefs::SetInt(kGraphicKey, graphicLevel_);
  engine::PlayerPrefs::SetFloat(kAudioKey, audioVolume_);
  engine::PlayerPrefs::SetString(kControlKey, controlType_);
  engine::PlayerPrefs::Save();
  engine::QualitySettings::SetQualityLevel(graphicLevel_);
  // The drive's camera sees as far as the new level allows at once, not only from the next drive.
  if (vehicle::VehicleCamera* cam = vehicle::VehicleRegistry::playerCamera(); cam && Database::In(context()))
    cam->camera().farClipPlane = Database::In(context())->RenderDistanceFor(graphicLevel_);
  if (parts_.chooser) parts_.chooser->Reload();
  if (parts_.window) parts_.window->SetActive(false);
}

bool CanvasSettings::AnyOpen(engine::Context& ctx) {
  for (const auto& w : All(ctx))
    if (w && w->IsOpen()) return true;
  return false;
}

bool CanvasSettings::CloseOpen(engine::Context& ctx) {
  for (const auto& w : All(ctx)) {
    // A close button that can't be pressed holds the window open here too; the search goes on to
    // the next window and may end in false.
    if (w && w->IsOpen() && w->parts_.close && w->parts_.close->IsInteractable()) {
      // Goes through onClick rather than Close, so listeners that others added to the button run
      // too.
      w->parts_.close->onClick.Invoke();
      return true;
    }
  }
  return false;
}

}  // namespace game
