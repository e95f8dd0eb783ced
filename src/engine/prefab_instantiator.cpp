/*
 * Builds a detached object tree from a prefab in three passes: BuildNode and its helpers create
 * objects and components, BindFields reads the component data into them, and ResolveReferences
 * links the references collected on the way. The first pass only records component data, since
 * overrides from outer files must be gathered before fields are read. The passes share member
 * lists that Build clears at its start, so one Build must not begin while another runs on the same
 * instantiator. An error in any pass discards the whole tree; only a sound one is attached to a
 * parent or scene.
 */
#include "engine/prefab_instantiator.h"

#include <algorithm>

#include "engine/asset_registry.h"
#include "engine/component_registry.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/rect_transform.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace engine {

namespace {

// Keys of component data that are the prefab's, not the component's fields.
constexpr std::string_view kReservedKeys[] = {"type", "enabled"};

std::string Child(std::string_view pointer, std::string_view key) {
  std::string out(pointer);
  AppendPointer(out, key);
  return out;
}

// "@Building/Door", "@../Sibling", "@/Root/Child", "@": the object a reference path names.
GameObject* ResolvePath(const PendingReference& ref) {
  // "../Door" goes from the origin to its parent and looks up Door from there. An empty path names
  // the origin itself. A step above the topmost object or a failed lookup ends the walk with null.
  GameObject* at = ref.origin;
  std::string_view rest = ref.path;
  if (rest.starts_with('/')) {
    at = ref.fileRoot;
    rest.remove_prefix(1);
  }
  while (at && !rest.empty()) {
    std::size_t slash = rest.find('/');
    std::string_view segment = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    at = segment == ".." ? at->parent() : at->Find(segment);
  }
  return at;
}

}  // namespace

PrefabInstantiator::PrefabInstantiator(World& world, const ComponentRegistry& registry)
    : world_(world), assets_(world.assets()), registry_(registry) {}

void PrefabInstantiator::Error(std::string_view asset, std::string_view pointer, std::string_view message) {
  errors_.Add(asset, pointer, message);
}

std::unique_ptr<GameObject> PrefabInstantiator::Build(std::string_view address) {
  errors_.Clear();
  components_.clear();
  references_.clear();
  building_.clear();
  keepAlive_.clear();

  std::unique_ptr<GameObject> root;
  if (auto prefab = assets_.LoadPrefab(address, errors_)) {
    // The component records hold raw pointers into the prefab's JSON, so the prefab has to stay
    // alive until the fields are bound.
    keepAlive_.push_back(prefab);
    root = BuildFile(*prefab);
  } else {
    Error(address, "", "the prefab could not be loaded");
  }
  // Fields bind even after a structural error, so one pass reports their problems too; references
  // wait for a sound tree, or a missing object would be reported once per reference to it.
  if (root) BindFields();
  if (root && errors_.empty()) ResolveReferences();

  components_.clear();
  references_.clear();
  keepAlive_.clear();
  if (errors_.empty() && root) return root;
  world_.DiscardDetached(std::move(root));
  Log::Error("Prefab '{0}' was not instantiated ({1} error(s)).", address, errors_.count());
  return nullptr;
}

GameObject* PrefabInstantiator::Instantiate(std::string_view address, GameObject& parent) {
  std::unique_ptr<GameObject> root = Build(address);
  // The tree joins its parent only now, with fields and references already bound.
  return root ? parent.AddChild(std::move(root)) : nullptr;
}

GameObject* PrefabInstantiator::Instantiate(std::string_view address, Scene& scene) {
  std::unique_ptr<GameObject> root = Build(address);
  return root ? scene.AddRoot(std::move(root)) : nullptr;
}

std::unique_ptr<GameObject> PrefabInstantiator::BuildFile(const Prefab& prefab) {
  // building_ is the stack of files being built. Popping at the end lets one prefab appear twice
  // side by side without counting as a cycle.
  building_.push_back(prefab.address());
  std::unique_ptr<GameObject> root = BuildNode(prefab.root(), prefab, nullptr);
  building_.pop_back();
  return root;
}

std::unique_ptr<GameObject> PrefabInstantiator::BuildNode(const PrefabNode& node, const Prefab& prefab,
                                                          GameObject* fileRoot) {
  std::unique_ptr<GameObject> object;
  if (!node.prefab.empty()) {
    // Marks where the instance's components begin. Overrides search from here on and are applied
    // before AddComponents runs, so they reach neither earlier objects nor the components this
    // node adds itself.
    std::size_t firstComponent = components_.size();
    object = BuildNested(node, prefab);
    if (!object) return nullptr;
    if (!fileRoot) fileRoot = object.get();
    // Comes after the nested file has set its own properties, so the values of the containing node
    // win.
    ApplyProperties(*object, node.properties, prefab, node.pointer);
    ApplyOverrides(node, prefab, *object, fileRoot, firstComponent);
  } else {
    object = world_.CreateDetached(node.properties.name.value_or("GameObject"), node.properties.rect.has_value());
    if (!fileRoot) fileRoot = object.get();
    ApplyProperties(*object, node.properties, prefab, node.pointer);
  }
  AddComponents(node, prefab, *object, fileRoot);
  for (const PrefabNode& child : node.children) {
    // A failed child has already reported its error; its siblings are still built so that their
    // problems show up in the same run.
    if (auto built = BuildNode(child, prefab, fileRoot)) object->AddChild(std::move(built));
  }
  return object;
}

std::unique_ptr<GameObject> PrefabInstantiator::BuildNested(const PrefabNode& node, const Prefab& prefab) {
  // If A contains B and B names A, building_ holds A and B when A comes up again, and the message
  // reads "A -> B -> A". Without this test the recursion would not end.
  if (std::find(building_.begin(), building_.end(), node.prefab) != building_.end()) {
    std::string chain;
    for (std::string_view address : building_) chain += std::string(address) + " -> ";
    Error(prefab.address(), Child(node.pointer, "prefab"), Format("prefab cycle: {0}{1}", chain, node.prefab));
    return nullptr;
  }
  auto nested = assets_.LoadPrefab(node.prefab, errors_);
  if (!nested) {
    Error(prefab.address(), Child(node.pointer, "prefab"), Format("the prefab '{0}' could not be loaded", node.prefab));
    return nullptr;
  }
  keepAlive_.push_back(nested);
  return BuildFile(*nested);
}

void PrefabInstantiator::ApplyOverrides(const PrefabNode& node, const Prefab& prefab, GameObject& instance,
                                        GameObject* fileRoot, std::size_t firstComponent) {
  for (const PrefabOverride& entry : node.overrides) {
    GameObject* target = entry.path.empty() ? &instance : instance.Find(entry.path);
    if (!target) {
      Error(prefab.address(), entry.pointer, Format("the instance has no object '{0}'", entry.path));
      continue;
    }
    if (entry.type == Prefab::kObjectOverride) {
      ApplyProperties(*target, entry.properties, prefab, entry.pointer);
      continue;
    }
    // Takes the first match, so of two components of one type on an object the one added first
    // gets the override.
    auto bound = std::find_if(
        components_.begin() + static_cast<std::ptrdiff_t>(firstComponent), components_.end(),
        [&](const BoundComponent& b) { return b.object == target && b.component->TypeName() == entry.type; });
    if (bound == components_.end()) {
      Error(prefab.address(), entry.pointer,
            Format("'{0}' has no {1} component to override", entry.path.empty() ? target->name() : entry.path,
                   entry.type));
      continue;
    }
    // Nested files finish first, so their overrides stand earlier in this list than those of outer
    // files. fileRoot belongs to the file that wrote the override, so a reference with a leading
    // slash starts there and not in the nested file.
    bound->overrides.push_back({entry.data, prefab.address(), entry.pointer, fileRoot});
  }
}

void PrefabInstantiator::ApplyProperties(GameObject& object, const PrefabObjectProperties& properties,
                                         const Prefab& prefab, std::string_view pointer) {
  if (properties.name) object.SetName(*properties.name);
  if (properties.tag) object.SetTag(*properties.tag);
  if (properties.layer) object.SetLayer(*properties.layer);
  if (properties.active) object.SetActive(*properties.active);
  Transform& transform = object.transform();
  if (properties.position) transform.SetLocalPosition(*properties.position);
  if (properties.rotation) transform.SetLocalRotation(*properties.rotation);
  if (properties.scale) transform.SetLocalScale(*properties.scale);
  if (!properties.rect) return;
  RectTransform* rect = object.rectTransform();
  // An override or a containing node can bring a rect to an object that has no RectTransform; this
  // is reported, and the object is not converted.
  if (!rect) {
    Error(prefab.address(), Child(pointer, "rect"), Format("'{0}' is not a UI object; it has no rect", object.name()));
    return;
  }
  const PrefabRect& r = *properties.rect;
  if (r.anchorMin) rect->SetAnchorMin(*r.anchorMin);
  if (r.anchorMax) rect->SetAnchorMax(*r.anchorMax);
  if (r.pivot) rect->SetPivot(*r.pivot);
  if (r.sizeDelta) rect->SetSizeDelta(*r.sizeDelta);
  if (r.anchoredPosition) rect->SetAnchoredPosition(*r.anchoredPosition);
}

void PrefabInstantiator::AddComponents(const PrefabNode& node, const Prefab& prefab, GameObject& object,
                                       GameObject* fileRoot) {
  for (const PrefabComponent& data : node.components) {
    ComponentRegistry::Created created = registry_.Create(data.type);
    if (!created.component) {
      Error(prefab.address(), Child(data.pointer, "type"), Format("unknown component type '{0}'", data.type));
      continue;
    }
    Component* component = object.AddComponent(std::move(created.component), created.hooks);
    components_.push_back({component, &object, {data.data, prefab.address(), data.pointer, fileRoot}, {}});
  }
}

void PrefabInstantiator::BindFields() {
  for (BoundComponent& bound : components_) {
    // The list runs from the component's own data to the outermost override, which is why the
    // enabled flag is searched from the back: false in the data and true in an override gives
    // true. If no source has the key, the flag is not touched.
    sources_.clear();
    sources_.push_back(bound.data);
    sources_.insert(sources_.end(), bound.overrides.begin(), bound.overrides.end());
    JsonFieldReader reader(sources_, kReservedKeys, errors_, &references_, bound.object);
    field_detail::StructAdapter<Component> fields(*bound.component);
    reader.Read(fields, bound.component->TypeName());
    // The last data that says whether the component is enabled decides.
    for (auto source = sources_.rbegin(); source != sources_.rend(); ++source) {
      auto enabled = source->object->find("enabled");
      if (enabled == source->object->end()) continue;
      bound.component->SetEnabled(enabled->get<bool>());
      break;
    }
  }
}

void PrefabInstantiator::ResolveReferences() {
  // Runs once the whole tree exists, so a path may lead to an object built after the component
  // that names it. A failure does not stop the loop, so further bad references are reported too.
  for (const PendingReference& ref : references_) {
    GameObject* target = ResolvePath(ref);
    if (!target) {
      Error(ref.asset, ref.pointer, Format("'@{0}' names no object", ref.path));
    } else if (!ref.field.Bind(*target)) {
      Error(ref.asset, ref.pointer,
            Format("'@{0}' ('{1}') has no {2}", ref.path, target->name(), ref.field.typeName()));
    }
  }
}

}  // namespace engine
