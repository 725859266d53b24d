#include "scenes/prefabs/PersonFigure.h"

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <memory>
#include <tuple>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/FigureRig.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/Human.h"
#include "game/gameplay/VehicleCustom.h"
#include "game/sound/ClipCache.h"
#include "game/sound/SoundRecipes.h"
#include "scenes/prefabs/MeshParts.h"

namespace scenes::prefabs {
namespace {

// Many people share a look, so materials are made once per colour and shared: the renderer can
// then draw a crowd in a few batches.
engine::MaterialPtr ClothMaterial(const glm::vec4& c) {
  static std::map<std::tuple<float, float, float, float>, engine::MaterialPtr> cache;
  auto key = std::make_tuple(c.r, c.g, c.b, c.a);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  auto m = std::make_shared<engine::Material>("Figure", engine::ShaderKind::Lit);
  m->color = c;
  cache[key] = m;
  return m;
}

engine::GameObject& Part(const std::string& name, engine::Transform& parent, const glm::vec3& at) {
  engine::GameObject& go = engine::GameObject::Create(name, &parent);
  go.transform().SetLocalPosition(at);
  return go;
}

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }

// People are modelled at this height and scaled to their own.
constexpr float kModelHeight = 1.7f;

// The meshes of one body shape (skirt, headscarf), made once and shared by everyone of that
// shape: the renderer draws all parts that share a mesh in one batch, whatever their colours.
struct Shape {
  engine::MeshPtr torso, head, arm, leg;
};

const Shape& ShapeFor(const FigureLook& look) {
  static std::map<std::pair<bool, bool>, Shape> cache;
  auto key = std::make_pair(look.female, look.headscarf);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  const float h = kModelHeight, s = 1.0f;
  const float hipY = PersonFigure::HipHeight(h), torsoLen = 0.3f * h;
  Shape shape;
  {
    MeshParts p(2);
    p.Box(0, {0.34f * s, torsoLen * 0.92f, 0.2f * s}, {0, torsoLen * 0.5f, 0});
    p.Box(1, {0.32f * s, 0.09f * h, 0.19f * s}, {0, 0.02f * h, 0});
    if (look.female) p.Box(1, {0.4f * s, 0.17f * h, 0.27f * s}, {0, -0.055f * h, 0});
    shape.torso = p.Build("Torso");
  }
  {
    const float r = 0.062f * h;
    MeshParts p(2);
    p.Add(0, engine::MeshBuilder::Cylinder(0.028f * h, 0.05f * h, 8), At({0, 0.02f * h, 0}));
    p.Add(0, engine::MeshBuilder::Sphere(r, 12, 8), At({0, 0.085f * h, 0}));
    p.Box(0, {0.02f * s, 0.025f * s, 0.03f * s}, {0, 0.08f * h, r + 0.005f});  // the nose shows where they look
    if (look.headscarf) {
      p.Add(1, engine::MeshBuilder::Sphere(r * 1.12f, 12, 8), At({0, 0.09f * h, -0.008f * h}));
      p.Box(1, {0.17f * s, 0.09f * h, 0.14f * s}, {0, 0.03f * h, -0.025f * h});
    } else {
      p.Add(1, engine::MeshBuilder::Sphere(r * 1.04f, 12, 8), At({0, 0.1f * h, -0.012f * h}));
      if (look.female) p.Box(1, {0.13f * s, 0.13f * h, 0.05f * s}, {0, 0.06f * h, -r * 0.8f});
    }
    shape.head = p.Build("Head");
  }
  {
    MeshParts p(2);
    p.Add(0, engine::MeshBuilder::Capsule(0.05f * s, 0.19f * h, 8), At({0, -0.085f * h, 0}));
    p.Add(1, engine::MeshBuilder::Capsule(0.04f * s, 0.19f * h, 8), At({0, -0.24f * h, 0}));
    p.Add(1, engine::MeshBuilder::Sphere(0.045f * s, 8, 6), At({0, -0.34f * h, 0}));
    shape.arm = p.Build("Arm");
  }
  {
    MeshParts p(2);
    p.Add(0, engine::MeshBuilder::Capsule(0.065f * s, hipY - 0.02f, 8), At({0, -(hipY - 0.02f) * 0.5f, 0}));
    p.Box(1, {0.1f * s, 0.06f * s, 0.24f * s}, {0, -hipY + 0.03f * s, 0.05f * s});
    shape.leg = p.Build("Leg");
  }
  return cache[key] = shape;
}

}  // namespace

FigureLook FigureLook::Of(const game::Figure& figure, int gender) {
  FigureLook look;
  if (figure.height > 0.5f && figure.height < 2.5f) look.height = figure.height;
  glm::vec4 c;
  if (game::VehicleCustom::ParseHtmlColor(figure.skin, c)) look.skin = c;
  if (game::VehicleCustom::ParseHtmlColor(figure.shirt, c)) look.shirt = c;
  if (game::VehicleCustom::ParseHtmlColor(figure.trousers, c)) look.trousers = c;
  look.female = gender == 1;
  bool elder = figure.name.find("elder") != std::string::npos;
  if (elder) look.hair = {0.7f, 0.7f, 0.68f, 1.0f};
  // Some of the women wear a headscarf; which ones follows the name, so a person always looks
  // the same.
  look.headscarf = look.female && (std::hash<std::string>{}(figure.name) & 1u) == 1u;
  return look;
}

FigureLook PersonFigure::DriverLook() {
  FigureLook look;
  look.height = 1.7f;
  look.skin = {0.72f, 0.48f, 0.28f, 1.0f};
  look.shirt = {0.23f, 0.43f, 0.65f, 1.0f};
  look.trousers = {0.15f, 0.15f, 0.16f, 1.0f};
  return look;
}

engine::GameObject& PersonFigure::Build(const FigureLook& look, const std::string& name, engine::Transform* parent) {
  const float h = kModelHeight, s = 1.0f;
  auto skin = ClothMaterial(look.skin), shirt = ClothMaterial(look.shirt), trousers = ClothMaterial(look.trousers);
  auto hair = ClothMaterial(look.headscarf ? look.shirt * glm::vec4(0.75f, 0.75f, 0.75f, 1.0f) : look.hair);
  auto shoes = ClothMaterial(look.shoes);

  engine::GameObject& root = engine::GameObject::Create(name, parent);
  auto& animator = root.AddComponent<engine::Animator>();
  auto& rig = root.AddComponent<engine::FigureRig>();
  rig.animator = &animator;
  root.AddComponent<engine::BlobShadow>(glm::vec2(0.55f * look.height / kModelHeight)).opacity = 0.45f;

  const float hipY = HipHeight(h);
  const float torsoLen = 0.3f * h;

  const Shape& shape = ShapeFor(look);
  engine::GameObject& body = Part("Body", root.transform(), glm::vec3(0.0f));
  body.transform().SetLocalScale(glm::vec3(look.height / kModelHeight));
  auto part = [](const char* n, engine::Transform& parent, const glm::vec3& at, const engine::MeshPtr& mesh,
                 std::vector<engine::MaterialPtr> materials) -> engine::GameObject& {
    engine::GameObject& go = Part(n, parent, at);
    auto& r = go.AddComponent<engine::MeshRenderer>();
    r.mesh = mesh;
    r.sharedMaterials = std::move(materials);
    return go;
  };
  // Torso, pivoting at the hips; the head and the arms ride on it. The rig's left arm and leg sit
  // on +X: its waving and idle angles swing them outwards there.
  engine::GameObject& torso = part("Torso", body.transform(), {0, hipY, 0}, shape.torso, {shirt, trousers});
  engine::GameObject& head = part("Head", torso.transform(), {0, torsoLen, 0}, shape.head, {skin, hair});
  auto& armLeft = part("ArmLeft", torso.transform(), {0.21f * s, torsoLen * 0.9f, 0}, shape.arm, {shirt, skin});
  auto& armRight = part("ArmRight", torso.transform(), {-0.21f * s, torsoLen * 0.9f, 0}, shape.arm, {shirt, skin});
  auto& legLeft = part("LegLeft", body.transform(), {0.09f * s, hipY, 0}, shape.leg, {trousers, shoes});
  auto& legRight = part("LegRight", body.transform(), {-0.09f * s, hipY, 0}, shape.leg, {trousers, shoes});
  rig.torso = &torso;
  rig.head = &head;
  rig.armLeft = &armLeft;
  rig.armRight = &armRight;
  rig.legLeft = &legLeft;
  rig.legRight = &legRight;
  return root;
}

engine::GameObject& PersonFigure::BuildPassenger(const game::Figure& figure, int gender, engine::Transform* parent) {
  engine::GameObject& go = Build(FigureLook::Of(figure, gender), figure.name.empty() ? "Figure" : figure.name, parent);
  auto& human = go.AddComponent<game::Human>();
  human.animator = go.GetComponent<engine::Animator>();
  // The same voice as the bare figure of that name, so a person sounds alike in every build.
  float f0 = gender == 1 ? game::SoundRecipes::kFemaleVoiceHz : game::SoundRecipes::kMaleVoiceHz;
  human.voice = game::ClipCache::In(human.context())
                    .Kiri(f0, static_cast<uint32_t>(std::hash<std::string>{}(figure.name) & 0xffff) + 1);
  return go;
}

engine::GameObject& PersonFigure::BuildDriver(engine::Transform* parent, bool sitting) {
  engine::GameObject& go = Build(DriverLook(), "Driver", parent);
  auto* animator = go.GetComponent<engine::Animator>();
  if (sitting) {
    animator->Play(engine::Pose::Sitting);
    // Seated inside the body: no shadow on the cabin floor.
    go.GetComponent<engine::BlobShadow>()->SetEnabled(false);
  }
  return go;
}

}  // namespace scenes::prefabs
