/*
 * Gathers the labels and particles one camera sees as world-space quads and hands them over in
 * drawing order. Begin has to come first, as it stores the camera and empties the lists; each
 * AddText or AddParticles then opens an item, appends vertices to one shared array and closes the
 * item. An item is a range of that array with a sort key, so a label or a particle system is
 * ordered as a whole. Finish sorts the items, not the vertices, and copies each range to the draw
 * list.
 */
#include "render/world_quad_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/particle_system.h"
#include "engine/text_mesh.h"
#include "engine/transform.h"
#include "render/draw_list.h"
#include "render/frustum.h"
#include "render/screen_projection.h"
#include "render/sprite_table.h"

namespace render {

using engine::Color;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

namespace {

// The atlas field falls from 0.5 on the outline to 0 at the padding: this much per em.
constexpr float kFieldPerEm = 0.5f * GlyphAtlas::kReferenceSize / GlyphAtlas::kPadding;
// The widest rim the padding leaves room for, with a little field beyond it for the soft edge.
constexpr float kMaxOutlineEm = 0.1f;
// An inline icon sits a little inside its square, as it does in the interface's labels.
constexpr float kWorldSpriteInset = 0.1f;

// The longest of the three axis columns, so a radius multiplied by it is large enough under uneven
// scale: (1, 3, 2) gives 3. Lengths are compared squared to take a single root.
float LargestScale(const Matrix4x4& m) {
  return std::sqrt(std::max({glm::length2(Vector3(m[0])), glm::length2(Vector3(m[1])), glm::length2(Vector3(m[2]))}));
}

Vector3 Apply(const Matrix4x4& m, float x, float y) { return Vector3(m * engine::Vector4(x, y, 0, 1)); }

Color WithAlpha(Color color, float alpha) {
  // Multiplies instead of replacing, so fades add up: 0.5 faded by 0.5 becomes 0.25.
  color.a *= alpha;
  return color;
}

WorldQuadShape ShapeOf(engine::ParticleShape shape) {
  switch (shape) {
    case engine::ParticleShape::Disc:
      return WorldQuadShape::Disc;
    case engine::ParticleShape::Star:
      return WorldQuadShape::Star;
    case engine::ParticleShape::Square:
      return WorldQuadShape::Square;
    // Shares the return below, which also serves a value outside the enum.
    case engine::ParticleShape::SoftDot:
      break;
  }
  return WorldQuadShape::SoftDot;
}

}  // namespace

void WorldQuadBuilder::Begin(const Vector3& cameraPosition, const engine::Quaternion& cameraRotation, bool culling) {
  cameraPosition_ = cameraPosition;
  cameraRotation_ = cameraRotation;
  cameraForward_ = cameraRotation * engine::vec3::forward;
  culling_ = culling;
  // Clearing keeps the vectors' capacity, so later frames can fill them without allocating again.
  vertices_.clear();
  items_.clear();
}

WorldQuadBuilder::WorldQuadBuilder() : sprites_(&Sprites()) {}

void WorldQuadBuilder::BeginItem(int sortingOrder, const Vector3& origin) {
  Item item;
  item.sortingOrder = sortingOrder;
  // Distance along the view direction, not in a straight line; it is negative for an origin behind
  // the camera.
  item.depth = glm::dot(origin - cameraPosition_, cameraForward_);
  item.order = static_cast<std::uint32_t>(items_.size());
  // Vertices appended from here until EndItem belong to this item, so items must not be nested.
  item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  items_.push_back(item);
}

void WorldQuadBuilder::EndItem() {
  Item& item = items_.back();
  item.vertexCount = static_cast<std::uint32_t>(vertices_.size()) - item.firstVertex;
  // An item whose quads were all skipped is dropped; it added no vertices, so there is nothing
  // else to undo.
  if (item.vertexCount == 0) items_.pop_back();
}

void WorldQuadBuilder::AddQuad(const Vector3 (&corners)[4], const Vector4& uv, const Color& color, const Color& outline,
                               WorldQuadShape shape, float outlineEdge) {
  // Corners run top-left, top-right, bottom-right, bottom-left; uv is (left, top, right, bottom).
  const engine::Vector2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  for (int i = 0; i < 4; ++i) {
    vertices_.push_back({corners[i], uvs[i], color, outline, static_cast<float>(shape), outlineEdge});
  }
}

// A flat label on a facility turned half round would read upside down: it turns about its own
// face so that its top is never the edge nearer the bottom of the screen.
Matrix4x4 WorldQuadBuilder::Upright(const Matrix4x4& place) const {
  const Vector3 up = cameraRotation_ * engine::vec3::up;
  // The matrix's second column is the label's up direction in the world; a negative dot product
  // with the camera's up means it points down the screen.
  if (glm::dot(Vector3(place[1]), up) >= 0) return place;
  // Flipping both x and y is a half turn, which keeps the text readable, whereas flipping y alone
  // would mirror it. Multiplying on the right applies it in the label's own space.
  return place * glm::scale(Matrix4x4(1), Vector3(-1, -1, 1));
}

void WorldQuadBuilder::AddText(engine::TextMesh& text, const Frustum& frustum) {
  const engine::ui::Font* font = text.resolvedFont();
  if (!font || text.color.a <= 0) return;
  const engine::ui::TextLayout& layout = text.layout();
  if (layout.glyphs.empty()) return;
  const std::vector<engine::ui::TextRun>& runs = text.runs();

  const engine::Transform& at = text.transform();
  const Vector3 origin = at.position();
  const Matrix4x4 units = glm::scale(Matrix4x4(1), Vector3(engine::TextMesh::kWorldUnitsPerFontSize));
  // A label facing the camera takes the camera's rotation in place of its own but keeps its
  // position and scale. `units` stands rightmost so that layout sizes are converted to world units
  // before anything else.
  const Matrix4x4 place = text.faceCamera ? glm::translate(Matrix4x4(1), origin) * glm::mat4_cast(cameraRotation_) *
                                                glm::scale(Matrix4x4(1), at.lossyScale()) * units
                                          : Upright(at.localToWorldMatrix()) * units;
  // The block lies within its own size of the origin whatever the alignment.
  const float radius = glm::length(layout.size) * LargestScale(place);
  if (culling_ && !frustum.IntersectsSphere(origin, radius)) return;

  const float fade = text.color.a;
  // The limit keeps the rim within the field stored around a glyph, and a negative width counts as
  // none.
  const float outlineEm = std::clamp(text.outlineWidth, 0.0f, kMaxOutlineEm);
  // The field falls outwards from 0.5, so a wider rim ends at a lower value; width 0 leaves 0.5,
  // and the outline's alpha is then 0 too.
  const float outlineEdge = 0.5f - outlineEm * kFieldPerEm;
  const Color outline = WithAlpha(text.outlineColor, outlineEm > 0 ? fade : 0);
  // Labels use sorting order 0: particle systems below it are drawn before them, those above it
  // after, and equal ones are ordered by depth.
  BeginItem(0, origin);
  for (const engine::ui::PlacedGlyph& placed : layout.glyphs) {
    if (placed.run < 0 || placed.run >= static_cast<int>(runs.size())) continue;
    const Color color = WithAlpha(runs[placed.run].color, fade);
    // Codepoint 0 marks an inline icon, and the text of its run is the sprite's name.
    if (placed.codepoint == 0) {
      // Icons keep their own colours; only the label's fading reaches them.
      const SpriteRegion* sprite = sprites_->Find(runs[placed.run].text);
      if (!sprite) continue;
      const engine::Rect& box = placed.box;
      const float inset = box.height * kWorldSpriteInset;
      const float side = box.height - 2 * inset;
      // Fits the longer side and keeps the proportions: in a box 10 high the side is 8, so a 64 by
      // 32 sprite gets k 0.125 and becomes 8 by 4, centred in the box.
      const float k = side / static_cast<float>(std::max(sprite->width, sprite->height));
      const float w = sprite->width * k, h = sprite->height * k;
      const float l = box.x + (box.width - w) / 2, b = box.y + (box.height - h) / 2, r = l + w, t = b + h;
      const Vector4 uv(sprite->x, sprite->y, sprite->x + sprite->width, sprite->y + sprite->height);
      AddQuad({Apply(place, l, t), Apply(place, r, t), Apply(place, r, b), Apply(place, l, b)}, uv,
              {1, 1, 1, runs[placed.run].color.a * fade}, {0, 0, 0, 0}, WorldQuadShape::Icon, 0.5f);
      continue;
    }
    const GlyphAtlas::Glyph& glyph = atlas_->Find(*font, placed.codepoint);
    if (glyph.empty()) continue;
    // The atlas glyph is at the reference size; this one is drawn at the label's em size.
    const float k = placed.size / GlyphAtlas::kReferenceSize;
    const float left = placed.origin.x + static_cast<float>(glyph.offsetX) * k;
    // Layout y grows upwards and the atlas offset downwards, hence the minus: an offset of -30 at
    // k 0.5 puts the top 15 above the glyph's origin.
    const float top = placed.origin.y - static_cast<float>(glyph.offsetY) * k;
    const float right = left + static_cast<float>(glyph.width) * k;
    const float bottom = top - static_cast<float>(glyph.height) * k;
    const Vector4 uv(glyph.x, glyph.y, glyph.x + glyph.width, glyph.y + glyph.height);
    AddQuad(
        {Apply(place, left, top), Apply(place, right, top), Apply(place, right, bottom), Apply(place, left, bottom)},
        uv, color, outline, WorldQuadShape::Glyph, outlineEdge);
  }
  // Must run before EndItem: it treats everything from the open item's first vertex to the end of
  // the array as this label, and may remove it all, after which EndItem drops the item.
  FitLastLabel(origin, text.faceCamera);
  EndItem();
}

// The label's quads are already in the world: their corners give its rectangle on screen, and
// a move on screen becomes one across the camera's view at the label's distance.
void WorldQuadBuilder::FitLastLabel(const Vector3& anchor, bool facesCamera) {
  // Without both a projection and a label screen the label stays where it was placed.
  if (!projection_ || !labelScreen_ || items_.empty()) return;
  Item& item = items_.back();
  if (vertices_.size() == item.firstVertex) return;
  engine::Vector2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
  for (std::size_t i = item.firstVertex; i < vertices_.size(); ++i) {
    engine::Vector2 p;
    // If a corner has no screen position the rectangle would be wrong, so the label is left
    // unmoved.
    if (!projection_->ToScreen(vertices_[i].position, p)) return;
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  engine::Vector2 at;
  const bool anchorOnScreen = item.depth > 0 && projection_->ToScreen(anchor, at) && projection_->screen().Contains(at);
  const engine::Rect rect{low.x, low.y, high.x - low.x, high.y - low.y};
  const LabelFit fit = FitLabel(rect, *labelScreen_, anchorOnScreen, facesCamera);
  if (fit.alpha <= 0) {
    // Cutting the array here removes this label alone, because its vertices are the last ones
    // added.
    vertices_.resize(item.firstVertex);
    return;
  }
  // A shift of 10 pixels at 0.02 units per pixel moves the label 0.2 units. The move lies across
  // the view direction, so the item's depth, and with it the sorting, stays valid.
  const float perPixel = projection_->WorldPerPixel(item.depth);
  const Vector3 move =
      (cameraRotation_ * engine::vec3::right * fit.shift.x + cameraRotation_ * engine::vec3::up * fit.shift.y) *
      perPixel;
  for (std::size_t i = item.firstVertex; i < vertices_.size(); ++i) {
    WorldQuadVertex& v = vertices_[i];
    v.position += move;
    v.color.a *= fit.alpha;
    v.outline.a *= fit.alpha;
  }
}

void WorldQuadBuilder::AddParticles(const engine::ParticleSystem& system, const Frustum& frustum) {
  const std::vector<engine::Particle>& particles = system.particles();
  if (particles.empty()) return;
  const bool local = system.simulationSpace == engine::ParticleSimulationSpace::Local;
  const Matrix4x4& toWorld = system.transform().localToWorldMatrix();
  // Locally simulated particles are moved by the system's matrix and grow with its scale; the
  // others are already in world units.
  const float scale = local ? LargestScale(toWorld) : 1;
  const Vector3 right = cameraRotation_ * engine::vec3::right;
  const Vector3 up = cameraRotation_ * engine::vec3::up;
  const WorldQuadShape shape = ShapeOf(system.renderShape);
  // The system's own position gives the depth for all its particles, which keep their stored order
  // among themselves.
  BeginItem(system.sortingOrder, Vector3(toWorld[3]));
  for (const engine::Particle& p : particles) {
    const Color color = system.ColorAt(p);
    const float half = 0.5f * system.SizeAt(p) * scale;
    if (color.a <= 0 || half <= 0) continue;
    const Vector3 centre = local ? Vector3(toWorld * engine::Vector4(p.position, 1)) : p.position;
    // A turned square's corner lies 1.414 times `half` from the centre, so 1.5 covers any
    // rotation.
    if (culling_ && !frustum.IntersectsSphere(centre, half * 1.5f)) continue;
    const float turn = glm::radians(p.rotation);
    const float c = std::cos(turn) * half, s = std::sin(turn) * half;
    // The camera's axes turned by the particle's rotation: at 90 degrees `across` points up and
    // `upward` points left, a counterclockwise turn on screen.
    const Vector3 across = right * c + up * s;
    const Vector3 upward = up * c - right * s;
    // The v coordinate is 1 at the top and 0 at the bottom, the reverse of the atlas quads, where
    // it grows downwards.
    AddQuad({centre - across + upward, centre + across + upward, centre + across - upward, centre - across - upward},
            {0, 1, 1, 0}, color, {0, 0, 0, 0}, shape, 0.5f);
  }
  EndItem();
}

void WorldQuadBuilder::Finish(DrawList& out) {
  out.atlas = atlas_;
  // A total order, so the sort needs no buffer of its own.
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    // Lower sorting orders come first, then the farther item, so nearer quads blend over those
    // behind: depth 12 precedes depth 5. At equal depth the order of adding decides, which keeps
    // ties from flickering.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  });
  for (const Item& item : items_) {
    // Ranges are appended after whatever the list already holds; nothing is cleared here.
    out.quadVertices.insert(out.quadVertices.end(), vertices_.begin() + item.firstVertex,
                            vertices_.begin() + item.firstVertex + item.vertexCount);
  }
}

}  // namespace render
