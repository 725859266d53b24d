#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace scenes {

// One city map as its file (content/maps/<SceneName>.json) describes it: the road network as
// nodes joined by straight roads, building lots, street furniture, the fuel station forecourts,
// the sun and the day and night skies. Plain data; MapLayout turns it into road geometry and
// lanes, MapSceneBuilder into a scene.
struct MapData {
  struct Sky {
    glm::vec3 top{0.32f, 0.52f, 0.88f};
    glm::vec3 horizon{0.78f, 0.86f, 0.95f};
    glm::vec3 ground{0.36f, 0.36f, 0.34f};
    glm::vec3 ambientSky{0.55f, 0.62f, 0.72f};
    glm::vec3 ambientGround{0.30f, 0.29f, 0.27f};
    glm::vec3 fog{0.78f, 0.86f, 0.95f};
    bool stars = false;
  };
  struct Sun {
    float pitch = 50.0f;  // degrees below the horizon the light shines down at
    float yaw = 30.0f;    // degrees, the direction it shines towards
    float intensity = 1.0f;
    glm::vec3 color{1.0f, 0.96f, 0.88f};
  };
  // A road end, bend or junction.
  struct Node {
    std::string id;
    glm::vec2 position{0.0f};  // x, z
    bool lights = false;       // traffic lights (junctions of three or more roads)
    float green = 14.0f, yellow = 3.0f, allRed = 2.0f, offset = 0.0f;  // s
  };
  // A straight two-way road between two nodes.
  struct Road {
    std::string from, to;
    int lanes = 1;            // per direction
    float laneWidth = 3.5f;   // m
    float sidewalk = 3.0f;    // m each side; 0 for none (a country road with verges)
    float speed = 40.0f;      // km/h
    float lampSpacing = 35.0f;  // m between street lamps; 0 for none
  float treeSpacing = 0.0f;   // m between shade trees along both sides; 0 for none
    std::string name;
    int fromIndex = -1, toIndex = -1;  // resolved node indices
    float halfWidth() const { return static_cast<float>(lanes) * laneWidth; }
  };
  // A plot between the roads that the builder fills by its kind.
  struct Lot {
    glm::vec2 min{0.0f}, max{0.0f};  // x, z
    std::string kind = "shops";      // shops, offices, houses, warehouses, mosque, park, field, plaza
    int floorsMin = 1, floorsMax = 3;
    unsigned seed = 1;
  };
  struct Prop {
    std::string kind;  // tree, palm, bench, bin, planter, kiosk, warung, shelter, pushcart, billboard, sign, motorbike
    glm::vec2 position{0.0f};
    float yaw = 0.0f;
  };
  struct FuelStation {
    std::string name = "SPBU";
    glm::vec2 position{0.0f};  // middle of the forecourt
    float yaw = 0.0f;          // the road runs along this heading in front of it
    glm::vec2 size{24.0f, 16.0f};  // along the road, away from it
  };

  std::string name;
  // Which side traffic keeps to: "left" (as at home) or "right".
  bool driveOnLeft = true;
  glm::vec2 groundMin{-100.0f}, groundMax{100.0f};
  glm::vec3 groundColor{0.42f, 0.50f, 0.30f};
  Sky daySky, nightSky;
  Sun sun;
  std::vector<Node> nodes;
  std::vector<Road> roads;
  std::vector<Lot> lots;
  std::vector<Prop> props;
  std::vector<FuelStation> fuelStations;

  // One thing wrong with a map file, located by JSON pointer.
  struct Problem {
    std::string pointer;
    std::string message;
  };
  // Reads a map from its JSON text. What does not read is added to `problems` (syntax errors
  // under the pointer "" with the parser's message); the rest is kept.
  static MapData Parse(const std::string& text, std::vector<Problem>& problems);
  // Reads content/maps/<name>.json; false (with problems) when it cannot be read at all.
  static bool Load(const std::string& path, MapData& out, std::vector<Problem>& problems);
  int NodeIndex(const std::string& id) const;
};

}  // namespace scenes
