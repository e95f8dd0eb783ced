/*
 * Turns a world's running components, as one camera sees them, into a DrawList. Build walks the
 * components once: opaque meshes gather in slots keyed by mesh and shading, see-through meshes and
 * sprites go to the transparent list, text and particles go to quads_. Then the slots are
 * flattened into batches, the transparent items are sorted and the quads finished. Slots outlive a
 * build so their storage is reused, and build_ tells which are in use. The finished list points at
 * slot materials and at spriteNames_, so cleanup must spare whatever the current build used.
 */
#include "render/draw_list_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/particle_system.h"
#include "engine/sprite_renderer.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "engine/world.h"
#include "render/frustum.h"
#include "render/primitive_meshes.h"

namespace render {

using engine::Matrix4x4;
using engine::Vector3;

namespace {

// Blob shadows float this far above the ground so they never fight it for depth.
constexpr float kShadowLift = 0.01f;
// Slots kept beyond those in use before the unused ones are forgotten: materials whose float
// properties are animated make a new shading every frame.
constexpr std::size_t kSpareSlots = 64;

Vector3 Origin(const Matrix4x4& m) { return Vector3(m[3]); }

// Columns of lengths 1, 2 and 3 give 3. Taking the largest keeps a bounding sphere around a mesh
// that is stretched unevenly. Squares are compared so that one root is enough.
float LargestScale(const Matrix4x4& m) {
  float s2 = std::max({glm::length2(Vector3(m[0])), glm::length2(Vector3(m[1])), glm::length2(Vector3(m[2]))});
  return std::sqrt(s2);
}

// Different shadings may share this hash, so SlotFor still compares mesh and material in full.
std::size_t KeyHash(engine::PrimitiveType mesh, const engine::Material& material) {
  return material.ShadingHash() * 31 + static_cast<std::size_t>(mesh);
}

// Counts runs of neighbours, so the items must already be sorted: sprite, sprite, mesh, sprite
// makes three.
int TransparentRuns(const std::vector<TransparentItem>& items) {
  int runs = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i == 0 || !items[i].DrawsWith(items[i - 1])) ++runs;
  }
  return runs;
}

}  // namespace

void DrawListBuilder::CollectCameras(engine::World& world, std::vector<engine::Camera*>& out) {
  out.clear();
  // Inserted after every camera of no greater depth: tree order among equals, and no sort buffer.
  for (engine::Component* c : world.runningComponents()) {
    if (typeid(*c) != typeid(engine::Camera)) continue;
    auto* camera = static_cast<engine::Camera*>(c);
    // With depths 1, 0, 0 arriving in that order, each 0 goes before the 1 and the second 0 after
    // the first.
    auto at = std::upper_bound(out.begin(), out.end(), camera->depth(),
                               [](float depth, const engine::Camera* other) { return depth < other->depth(); });
    out.insert(at, camera);
  }
}

void DrawListBuilder::Build(engine::World& world, const engine::Camera& camera, const engine::Vector2& screenSize,
                            DrawList& out) {
  // Raising the number makes every slot count as unused at once, without visiting them.
  ++build_;
  out.Clear();
  usedSlots_.clear();
  out.view = camera.ViewMatrix();
  out.projection = camera.ProjectionMatrix(engine::Camera::Aspect(screenSize));
  out.cameraPosition = cameraPosition_ = camera.transform().position();
  cameraForward_ = camera.transform().forward();
  out.clearColor = camera.backgroundColor();
  Frustum frustum(out.projection * out.view);
  quads_.Begin(cameraPosition_, camera.transform().rotation(), culling_);
  BeginGuard(world, screenSize, out);

  const engine::Light* light = nullptr;
  // Types are matched exactly, so a class derived from one of these is passed over. Layers filter
  // what is drawn but not the light, and the first running light wins.
  for (engine::Component* c : world.runningComponents()) {
    const std::type_info& type = typeid(*c);
    if (type == typeid(engine::MeshRenderer)) {
      if (camera.Sees(c->gameObject().layer())) AddMesh(*static_cast<engine::MeshRenderer*>(c), frustum, out);
    } else if (type == typeid(engine::SpriteRenderer)) {
      if (camera.Sees(c->gameObject().layer())) AddSprite(*static_cast<engine::SpriteRenderer*>(c), frustum, out);
    } else if (type == typeid(engine::TextMesh)) {
      if (camera.Sees(c->gameObject().layer())) quads_.AddText(*static_cast<engine::TextMesh*>(c), frustum);
    } else if (type == typeid(engine::ParticleSystem)) {
      if (camera.Sees(c->gameObject().layer())) quads_.AddParticles(*static_cast<engine::ParticleSystem*>(c), frustum);
    } else if (!light && type == typeid(engine::Light)) {
      light = static_cast<engine::Light*>(c);
    }
  }
  SetLight(light, out);
  EmitBatches(out);
  // A total order, so the sort needs no buffer of its own (a stable sort would allocate one).
  std::sort(out.transparent.begin(), out.transparent.end(), [](const TransparentItem& a, const TransparentItem& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  quads_.Finish(out);
  // Counted after the sort, since the runs depend on which items ended up side by side.
  out.drawCalls = static_cast<int>(out.opaque.size()) + TransparentRuns(out.transparent) +
                  (out.shadows.empty() ? 0 : 1) + (out.quadVertices.empty() ? 0 : 1);
  ForgetStaleSlots();
}

// The player's box on screen is as wide as half his height: what a label must not cover.
void DrawListBuilder::BeginGuard(const engine::World& world, const engine::Vector2& screenSize, const DrawList& out) {
  const float seconds = world.time().unscaledDeltaTime;
  if (!guard_) {
    occluders_.BeginWithoutTarget(seconds);
    quads_.FitToScreen(nullptr, nullptr);
    return;
  }
  projection_ = ScreenProjection(out.view, out.projection, screenSize);
  labelScreen_.screen = projection_.screen();
  labelScreen_.hud = guard_->hud;
  // Stays empty when there is no player or when his feet or head cannot be projected.
  labelScreen_.player = {};
  engine::Vector2 feet, head;
  if (guard_->hasPlayer && projection_.ToScreen(guard_->playerFeet, feet) &&
      projection_.ToScreen(guard_->playerFeet + Vector3(0, guard_->playerHeight, 0), head)) {
    const float tall = std::abs(head.y - feet.y);
    // Feet at (300, 600) and a head at y 400 give a height of 200, so the box starts at (250, 400)
    // and is 100 wide and 200 tall.
    labelScreen_.player = {feet.x - tall / 4, std::min(feet.y, head.y), tall / 2, tall};
  }
  if (guard_->hasPlayer) {
    occluders_.Begin(cameraPosition_, guard_->PlayerMiddle(), seconds);
  } else {
    occluders_.BeginWithoutTarget(seconds);
  }
  quads_.FitToScreen(&projection_, &labelScreen_);
}

// A picture turned to the camera (a countdown ring) fades under the HUD like a label; pictures
// lying on the ground (zones) are the floor and stay.
float DrawListBuilder::SpriteAlpha(const Matrix4x4& world, const engine::Vector2& size) const {
  constexpr float kFacingCamera = 0.97f;
  if (!guard_ || guard_->hud.empty()) return 1;
  const Vector3 normal = glm::normalize(Vector3(world[2]));
  // The absolute value lets either face count. A limit of 0.97 allows a tilt of about 14 degrees
  // from the camera's axis.
  if (std::abs(glm::dot(normal, cameraForward_)) < kFacingCamera) return 1;
  // Starts inside out, so the first projected corner sets both ends of the box.
  engine::Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (float x : {-0.5f, 0.5f}) {
    for (float y : {-0.5f, 0.5f}) {
      engine::Vector2 p;
      // If one corner cannot be projected there is no usable box, and the picture keeps its full
      // alpha.
      if (!projection_.ToScreen(Vector3(world * engine::Vector4(x * size.x, y * size.y, 0, 1)), p)) return 1;
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
  }
  return HudFade({low.x, low.y, high.x - low.x, high.y - low.y}, guard_->hud);
}

int DrawListBuilder::SlotFor(engine::PrimitiveType mesh, const engine::Material& material) {
  std::size_t hash = KeyHash(mesh, material);
  auto found = slotByHash_.find(hash);
  int index = found == slotByHash_.end() ? -1 : found->second;
  int last = -1;
  // Walks the chain of slots that share the hash. When nothing matches, index ends at -1 and last
  // holds the chain's tail, where the new slot is linked; with no chain, last is still -1 and the
  // new slot becomes its head.
  for (; index >= 0; last = index, index = slots_[index]->next) {
    const Slot& slot = *slots_[index];
    if (slot.mesh == mesh && slot.material.SameShading(material)) break;
  }
  if (index < 0) {
    index = static_cast<int>(slots_.size());
    slots_.push_back(std::make_unique<Slot>(Slot{mesh, material, -1, 0, {}}));
    if (last >= 0) {
      slots_[last]->next = index;
    } else {
      slotByHash_.emplace(hash, index);
    }
  }
  Slot& slot = *slots_[index];
  // Lists the slot once per build, at its first use, which also fixes the order of the batches.
  if (slot.usedInBuild != build_) {
    slot.usedInBuild = build_;
    usedSlots_.push_back(index);
  }
  return index;
}

void DrawListBuilder::AddMesh(const engine::MeshRenderer& renderer, const Frustum& frustum, DrawList& out) {
  const Matrix4x4& world = renderer.transform().localToWorldMatrix();
  const Mesh& mesh = PrimitiveMesh(renderer.mesh());
  float scale = LargestScale(world);
  // Comes before the mesh's own culling, because a caster outside the view can still have its
  // shadow in it. A boundsMax.x of 0.5 at scale 2 gives a footprint 2 wide.
  if (renderer.castShadow()) AddShadow(world, mesh.boundsMax.x * 2 * scale, frustum, out);
  if (culling_ && !frustum.IntersectsSphere(Origin(world), mesh.boundingRadius * scale)) return;

  const engine::Material& material = renderer.material();
  Slot& slot = *slots_[SlotFor(renderer.mesh(), material)];
  engine::Color color = material.color;
  if (!material.isTransparent()) {
    // An opaque mesh takes its alpha from the occluders, not from its material. Anything below 1
    // sends it on to the transparent path for this build.
    color.a = occluders_.AlphaFor(&renderer, world, mesh, mesh.boundingRadius * scale);
    if (color.a >= 1) {
      slot.instances.push_back({world, color});
      return;
    }
  }
  TransparentItem item;
  item.kind = TransparentItem::Kind::Mesh;
  item.mesh = renderer.mesh();
  // Points at the slot's copy, not the renderer's material: equal shadings then share one pointer,
  // which is what DrawsWith compares.
  item.material = &slot.material;
  item.world = world;
  item.color = color;
  // Distance along the view direction, not straight to the camera: an item 3 to the side and 4
  // ahead has depth 4, not 5.
  item.depth = glm::dot(Origin(world) - cameraPosition_, cameraForward_);
  item.order = static_cast<std::uint32_t>(out.transparent.size());
  out.transparent.push_back(item);
}

void DrawListBuilder::AddSprite(const engine::SpriteRenderer& renderer, const Frustum& frustum, DrawList& out) {
  const Matrix4x4& world = renderer.transform().localToWorldMatrix();
  // Half the diagonal, so the sphere reaches the corners: a 3 by 4 sprite at scale 1 gets 2.5.
  float radius = 0.5f * glm::length(renderer.size()) * LargestScale(world);
  if (culling_ && !frustum.IntersectsSphere(Origin(world), radius)) return;

  auto name = spriteNames_.find(renderer.sprite());
  if (name == spriteNames_.end()) name = spriteNames_.insert(renderer.sprite()).first;
  TransparentItem item;
  item.kind = TransparentItem::Kind::Sprite;
  // Points at the set's own entry, so the list does not depend on the renderer's string.
  item.sprite = &*name;
  item.size = renderer.size();
  item.border = renderer.border();
  item.world = world;
  item.color = renderer.color();
  const float fade = SpriteAlpha(world, renderer.size());
  // A fully faded sprite is left out, so it cannot split or lengthen a run.
  if (fade <= 0) return;
  item.color.a *= fade;
  item.depth = glm::dot(Origin(world) - cameraPosition_, cameraForward_);
  item.order = static_cast<std::uint32_t>(out.transparent.size());
  out.transparent.push_back(item);
}

void DrawListBuilder::AddShadow(const Matrix4x4& world, float footprint, const Frustum& frustum, DrawList& out) {
  Vector3 centre = Origin(world);
  // The caster's height is dropped: the disc lies at ground level however high the mesh is.
  centre.y = groundHeight_ + kShadowLift;
  if (culling_ && !frustum.IntersectsSphere(centre, footprint * 0.5f)) return;
  Matrix4x4 disc(1);
  // The footprint is a diameter, hence its half as the culling radius above. Y keeps scale 1
  // because the quad is flat.
  disc[0][0] = disc[2][2] = footprint;
  disc[3] = engine::Vector4(centre, 1);
  out.shadows.push_back(disc);
}

void DrawListBuilder::SetLight(const engine::Light* light, DrawList& out) const {
  if (!light) return;  // the list's default light keeps an unlit scene readable
  out.light.direction = light->direction();
  out.light.color = light->color();
  out.light.intensity = light->intensity();
  out.light.ambient = light->ambientColor();
}

void DrawListBuilder::EmitBatches(DrawList& out) {
  for (int index : usedSlots_) {
    Slot& slot = *slots_[index];
    if (slot.instances.empty()) continue;  // only see-through items used it
    MeshBatch batch;
    batch.mesh = slot.mesh;
    batch.material = &slot.material;
    // Read before the copy below: slots with 3 and 2 instances start at 0 and 3.
    batch.firstInstance = static_cast<std::uint32_t>(out.instances.size());
    batch.instanceCount = static_cast<std::uint32_t>(slot.instances.size());
    out.opaque.push_back(batch);
    out.instances.insert(out.instances.end(), slot.instances.begin(), slot.instances.end());
    // Leaves the slot empty for the next build while the vector keeps its capacity.
    slot.instances.clear();
  }
}

void DrawListBuilder::ForgetStaleSlots() {
  // With 10 slots in use, nothing is dropped until there are 75.
  if (slots_.size() <= usedSlots_.size() + kSpareSlots) return;
  std::vector<std::unique_ptr<Slot>> kept;
  kept.reserve(usedSlots_.size());
  // Moves the owning pointers, not the slots, so the material addresses already in the list stay
  // valid.
  for (int index : usedSlots_) kept.push_back(std::move(slots_[index]));
  slots_ = std::move(kept);
  slotByHash_.clear();
  for (int index = 0; index < static_cast<int>(slots_.size()); ++index) {
    // Positions have changed, so old links are cut and the used list is renumbered to match.
    slots_[index]->next = -1;
    usedSlots_[index] = index;
  }
  // Rebuilt from the end so each chain keeps its slots in their old order.
  for (int index = static_cast<int>(slots_.size()) - 1; index >= 0; --index) {
    Slot& slot = *slots_[index];
    auto [it, inserted] = slotByHash_.try_emplace(KeyHash(slot.mesh, slot.material), index);
    if (!inserted) {
      // Each later find goes in front: if slots 2 and 5 share a hash, 5 is entered first, then 2
      // becomes the head and links to 5.
      slot.next = it->second;
      it->second = index;
    }
  }
}

}  // namespace render
