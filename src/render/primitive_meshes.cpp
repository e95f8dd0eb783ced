#include "render/primitive_meshes.h"

#include <array>
#include <numbers>

namespace render {

using engine::Vector2;
using engine::Vector3;

namespace {

// Round shapes have this many sides: few enough to read as low-poly facets.
constexpr int kSegments = 16;
constexpr int kSphereRings = 8;      // from pole to pole
constexpr int kHemisphereRings = 4;  // per capsule end

// One point of a lathe profile: a ring of this radius at this height.
struct ProfilePoint {
  float radius;
  float y;
};

class MeshBuilder {
 public:
  // Adds a flat triangle turned, if needed, so that its face points away from `inside`.
  void Triangle(Vector3 a, Vector3 b, Vector3 c, Vector2 ua, Vector2 ub, Vector2 uc, const Vector3& inside) {
    Vector3 normal = glm::cross(b - a, c - a);
    float area2 = glm::length2(normal);
    if (area2 < 1e-12f) return;  // rings that shrink to a point leave slivers of no area
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0) {
      std::swap(b, c);
      std::swap(ub, uc);
      normal = -normal;
    }
    normal /= std::sqrt(area2);
    for (auto [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
      mesh_.indices.push_back(static_cast<std::uint16_t>(mesh_.vertices.size()));
      mesh_.vertices.push_back({p, normal, uv});
    }
  }

  void Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d, const Vector3& inside) {
    Triangle(a, b, c, {0, 0}, {1, 0}, {1, 1}, inside);
    Triangle(a, c, d, {0, 0}, {1, 1}, {0, 1}, inside);
  }

  // Turns the profile about the y axis. Each band faces away from the axis point at its own
  // height, which is "outward" for every convex solid of revolution, caps included.
  void Lathe(const std::vector<ProfilePoint>& profile) {
    const float step = 2 * std::numbers::pi_v<float> / kSegments;
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
      const ProfilePoint &p0 = profile[i], &p1 = profile[i + 1];
      Vector3 inside(0, (p0.y + p1.y) * 0.5f, 0);
      if (p0.y == p1.y) inside.y -= p0.y > 0 ? 1 : -1;  // a flat cap faces away from the solid
      float v0 = static_cast<float>(i) / (profile.size() - 1), v1 = static_cast<float>(i + 1) / (profile.size() - 1);
      for (int j = 0; j < kSegments; ++j) {
        float a0 = step * j, a1 = step * (j + 1);
        float u0 = static_cast<float>(j) / kSegments, u1 = static_cast<float>(j + 1) / kSegments;
        auto at = [](const ProfilePoint& p, float angle) {
          return Vector3(p.radius * std::cos(angle), p.y, p.radius * std::sin(angle));
        };
        Triangle(at(p0, a0), at(p0, a1), at(p1, a1), {u0, v0}, {u1, v0}, {u1, v1}, inside);
        Triangle(at(p0, a0), at(p1, a1), at(p1, a0), {u0, v0}, {u1, v1}, {u0, v1}, inside);
      }
    }
  }

  Mesh Finish() {
    mesh_.UpdateBounds();
    return std::move(mesh_);
  }

 private:
  Mesh mesh_;
};

// Rings of a half ball of `radius` from its equator (at `centreY`) to its pole, upward or downward.
void AddHemisphere(std::vector<ProfilePoint>& profile, float radius, float centreY, bool upward) {
  for (int i = 0; i <= kHemisphereRings; ++i) {
    float angle = std::numbers::pi_v<float> * 0.5f * i / kHemisphereRings;
    if (!upward) angle = std::numbers::pi_v<float> * 0.5f * (kHemisphereRings - i) / kHemisphereRings;
    float y = radius * std::sin(angle);
    profile.push_back({radius * std::cos(angle), upward ? centreY + y : centreY - y});
  }
}

Mesh MakeBox() {
  MeshBuilder b;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      // The four corners of the face at axis = sign * h, walked around it.
      std::array<Vector3, 4> corners;
      const std::array<Vector2, 4> square{{{-h, -h}, {h, -h}, {h, h}, {-h, h}}};
      for (int k = 0; k < 4; ++k) {
        Vector3 p;
        p[axis] = sign * h;
        p[(axis + 1) % 3] = square[k].x;
        p[(axis + 2) % 3] = square[k].y;
        corners[k] = p;
      }
      b.Quad(corners[0], corners[1], corners[2], corners[3], Vector3(0));
    }
  }
  return b.Finish();
}

Mesh MakeSphere() {
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= kSphereRings; ++i) {
    float angle = std::numbers::pi_v<float> * (static_cast<float>(i) / kSphereRings - 0.5f);
    profile.push_back({0.5f * std::cos(angle), 0.5f * std::sin(angle)});
  }
  profile.front().radius = profile.back().radius = 0;
  MeshBuilder b;
  b.Lathe(profile);
  return b.Finish();
}

Mesh MakeCylinder() {
  MeshBuilder b;
  b.Lathe({{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}});
  return b.Finish();
}

Mesh MakeCapsule() {
  std::vector<ProfilePoint> profile;
  AddHemisphere(profile, 0.5f, -0.5f, false);
  AddHemisphere(profile, 0.5f, 0.5f, true);
  profile.front().radius = profile.back().radius = 0;
  MeshBuilder b;
  b.Lathe(profile);
  return b.Finish();
}

Mesh MakeCone() {
  MeshBuilder b;
  b.Lathe({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
  return b.Finish();
}

// A flat square of side `size` through the origin, facing along `normal`.
Mesh MakeFlat(float size, const Vector3& u, const Vector3& v, const Vector3& normal) {
  MeshBuilder b;
  float h = size * 0.5f;
  b.Quad(-u * h - v * h, u * h - v * h, u * h + v * h, -u * h + v * h, -normal);
  return b.Finish();
}

Mesh Make(engine::PrimitiveType type) {
  switch (type) {
    case engine::PrimitiveType::Box:
      return MakeBox();
    case engine::PrimitiveType::Sphere:
      return MakeSphere();
    case engine::PrimitiveType::Cylinder:
      return MakeCylinder();
    case engine::PrimitiveType::Capsule:
      return MakeCapsule();
    case engine::PrimitiveType::Plane:
      return MakeFlat(10, engine::vec3::right, engine::vec3::forward, engine::vec3::up);
    case engine::PrimitiveType::Quad:
      return MakeFlat(1, engine::vec3::right, engine::vec3::up, engine::vec3::back);
    case engine::PrimitiveType::Cone:
      return MakeCone();
  }
  return MakeBox();
}

}  // namespace

const Mesh& PrimitiveMesh(engine::PrimitiveType type) {
  static const std::array<Mesh, engine::kPrimitiveTypeCount> meshes = [] {
    std::array<Mesh, engine::kPrimitiveTypeCount> all;
    for (int i = 0; i < engine::kPrimitiveTypeCount; ++i) all[i] = Make(static_cast<engine::PrimitiveType>(i));
    return all;
  }();
  int index = static_cast<int>(type);
  return meshes[index >= 0 && index < engine::kPrimitiveTypeCount ? index : 0];
}

}  // namespace render
