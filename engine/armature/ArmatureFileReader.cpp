/*
 * Turns the JSON text of an armature file into immutable shared data and caches it by path.
 * Reading flows from the cache or disk through parsing to the document step, which handles bones
 * before movements because movement tracks are checked against the bone names. Small helpers fetch
 * each value with a default and throw on a wrong type or range. Faults that can be repaired, such
 * as an unknown parent, are logged and parsing goes on; the others unwind to one place that logs
 * them and gives null.
 */
#include "engine/armature/ArmatureFileReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {
namespace {

using nlohmann::json;

// A fault that makes the whole file unusable.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Frame numbers, durations, blends, z orders and display indices lie within this either way: far
// beyond any animation, and far inside the range that frame arithmetic can take.
constexpr double kLargestWhole = 1000000;

void warn(const std::string& path, const std::string& message) {
    log("Armature file '%s': %s", path.c_str(), message.c_str());
}

// A missing key gives a shared empty list, so callers simply loop zero times. The list is static
// because the function returns a reference, which must outlive the call.
const json& requireArray(const json& owner, const char* key, const std::string& what) {
    static const json empty = json::array();
    if (!owner.contains(key)) return empty;
    const json& value = owner.at(key);
    if (!value.is_array()) throw FormatError(what + " \"" + key + "\" is not a list");
    return value;
}

std::string requireName(const json& object, const std::string& what) {
    // Checked before value(), which throws the JSON library's own, less specific error when called
    // on something other than an object.
    if (!object.is_object()) throw FormatError(what + " is not an object");
    const std::string name = object.value("name", std::string());
    if (name.empty()) throw FormatError(what + " has no name");
    return name;
}

// Numbers are read as doubles and checked before they are narrowed.
double numberAt(const json& node, const char* key, double fallback) {
    const auto found = node.find(key);
    if (found == node.end()) return fallback;
    // An explicit null also ends up here: the fallback stands in for an absent key, not for a
    // present value of another type.
    if (!found->is_number()) throw FormatError(std::string("\"") + key + "\" is not a number");
    return found->get<double>();
}

float decimal(const json& node, const char* key, float fallback) {
    const double value = numberAt(node, key, fallback);
    // Converting a double outside float's range is undefined, so the check comes before the cast.
    // A value of 1e39 is refused, since the largest float is about 3.4e38.
    if (std::fabs(value) > std::numeric_limits<float>::max())
        throw FormatError(std::string("\"") + key + "\" is too large");
    return static_cast<float>(value);
}

// Fractions are cut off, as they always were.
int whole(const json& node, const char* key, int fallback) {
    // The cut comes before the range check, so 1000000.9 is accepted as 1000000, and -2.7 becomes
    // -2 rather than -3.
    const double value = std::trunc(numberAt(node, key, fallback));
    if (std::fabs(value) > kLargestWhole)
        throw FormatError(std::string("\"") + key + "\" is beyond " +
                          std::to_string(static_cast<int>(kLargestWhole)) + " either way");
    return static_cast<int>(value);
}

DisplayData parseDisplay(const json& node) {
    if (!node.is_object()) throw FormatError("a display is not an object");
    DisplayData display;
    display.picture = node.value("picture", std::string());
    // A display without a name goes by its picture path; with neither, its name is empty.
    display.name = node.value("name", display.picture);
    display.x = decimal(node, "x", 0.0f);
    display.y = decimal(node, "y", 0.0f);
    display.rotation = decimal(node, "rotation", 0.0f);
    display.scaleX = decimal(node, "scaleX", 1.0f);
    display.scaleY = decimal(node, "scaleY", 1.0f);
    // Clamping first keeps the rounded result inside uint8_t: 300 gives 255, -5 gives 0 and 127.5
    // gives 128.
    display.opacity =
        static_cast<uint8_t>(std::lround(std::clamp(decimal(node, "opacity", 255.0f), 0.0f, 255.0f)));
    return display;
}

BoneData parseBone(const json& node, const std::string& path) {
    BoneData bone;
    bone.name = requireName(node, "a bone");
    bone.parentName = node.value("parent", std::string());
    bone.x = decimal(node, "x", 0.0f);
    bone.y = decimal(node, "y", 0.0f);
    bone.rotation = decimal(node, "rotation", 0.0f);
    bone.scaleX = decimal(node, "scaleX", 1.0f);
    bone.scaleY = decimal(node, "scaleY", 1.0f);
    bone.z = whole(node, "z", 0);
    for (const json& display : requireArray(node, "displays", "bone '" + bone.name + "'"))
        bone.displays.push_back(parseDisplay(display));
    // Needs the displays parsed above, because the default depends on them: the first display if
    // there is one, otherwise -1 for none.
    bone.displayIndex = whole(node, "displayIndex", bone.displays.empty() ? -1 : 0);
    // The size is cast to int so that the comparison stays signed; against an unsigned size, -1
    // would turn into a huge number and look out of range.
    if (bone.displayIndex >= static_cast<int>(bone.displays.size()) || bone.displayIndex < -1) {
        warn(path, "bone '" + bone.name + "' starts with display " + std::to_string(bone.displayIndex) +
                       " of " + std::to_string(bone.displays.size()) + "; it starts with none");
        bone.displayIndex = -1;
    }
    return bone;
}

// Parents before children, keeping the file's order otherwise. An unknown parent makes a root bone;
// a cycle of parents makes the file unusable.
std::vector<std::shared_ptr<const BoneData>> orderBones(std::vector<BoneData> bones,
                                                        const std::string& path) {
    // All names are gathered before any parent is looked up, so a bone may name a parent that
    // stands later in the file.
    std::set<std::string> names;
    for (const BoneData& bone : bones) {
        if (!names.insert(bone.name).second) throw FormatError("bone '" + bone.name + "' is given twice");
    }
    for (BoneData& bone : bones) {
        if (!bone.parentName.empty() && !names.count(bone.parentName)) {
            warn(path, "bone '" + bone.name + "' names an unknown parent '" + bone.parentName +
                           "'; it hangs from the armature");
            bone.parentName.clear();
        }
    }
    std::vector<std::shared_ptr<const BoneData>> ordered;
    std::set<std::string> placed;
    std::vector<bool> done(bones.size(), false);
    // Each pass places the bones whose parent is already placed. With the file order C (parent B),
    // B (parent A), A, the first pass places A, the second B and the third C. When parents stand
    // before their children in the file, a single pass is enough.
    while (ordered.size() < bones.size()) {
        const size_t before = ordered.size();
        for (size_t i = 0; i < bones.size(); ++i) {
            if (done[i] || (!bones[i].parentName.empty() && !placed.count(bones[i].parentName))) continue;
            placed.insert(bones[i].name);
            ordered.push_back(std::make_shared<const BoneData>(bones[i]));
            done[i] = true;
        }
        // Unknown parents were cleared above, so if a pass places nothing, each bone left waits
        // for another one that is left, or for itself. Without this check the loop would not end.
        if (ordered.size() == before) throw FormatError("the parents of some bones form a cycle");
    }
    return ordered;
}

KeyFrame parseKeyFrame(const json& node) {
    if (!node.is_object()) throw FormatError("a key frame is not an object");
    KeyFrame key;
    key.frame = whole(node, "frame", 0);
    key.tween.x = decimal(node, "x", 0.0f);
    key.tween.y = decimal(node, "y", 0.0f);
    key.tween.rotation = decimal(node, "rotation", 0.0f);
    key.tween.scaleX = decimal(node, "scaleX", 1.0f);
    key.tween.scaleY = decimal(node, "scaleY", 1.0f);
    key.tween.opacity = std::clamp(decimal(node, "opacity", 255.0f), 0.0f, 255.0f);
    // An absent index leaves the member as KeyFrame initialises it, which keeps "not given" apart
    // from an explicit -1 in the file. The index is not compared with the bone's display count
    // here; Bone::changeDisplayWithIndex does that when it is applied.
    if (node.contains("displayIndex")) key.displayIndex = whole(node, "displayIndex", -1);
    return key;
}

MovementData parseMovement(const json& node, float fileFrameRate, const std::set<std::string>& boneNames,
                           const std::string& path) {
    MovementData movement;
    movement.name = requireName(node, "a movement");
    movement.duration = whole(node, "duration", 0);
    if (movement.duration < 0) throw FormatError("movement '" + movement.name + "' has a negative duration");
    movement.loop = node.value("loop", false);
    // A negative blend is taken as 0, whereas a negative duration above rejects the file.
    movement.blend = std::max(0, whole(node, "blend", 0));
    // A movement without its own rate takes the file's, which parseDocument has already found to
    // be positive; the check below therefore concerns the movement's own value.
    movement.frameRate = decimal(node, "frameRate", fileFrameRate);
    if (movement.frameRate <= 0)
        throw FormatError("movement '" + movement.name + "' has no positive frame rate");
    if (!node.contains("bones")) return movement;
    const json& tracks = node.at("bones");
    if (!tracks.is_object())
        throw FormatError("movement '" + movement.name + "': \"bones\" is not an object");
    // The JSON library's default object type iterates in key order, so tracks come out sorted by
    // bone name and not in the order of the file.
    for (const auto& [boneName, frames] : tracks.items()) {
        if (!boneNames.count(boneName)) {
            warn(path, "movement '" + movement.name + "' names an unknown bone '" + boneName + "'; skipped");
            continue;
        }
        if (!frames.is_array())
            throw FormatError("movement '" + movement.name + "': bone '" + boneName +
                              "' has no list of key frames");
        MovementBoneData track;
        track.boneName = boneName;
        for (const json& frame : frames) track.frames.push_back(parseKeyFrame(frame));
        // Key frames may stand in any order in the file. The stable sort leaves those with equal
        // frame numbers in file order.
        std::stable_sort(track.frames.begin(), track.frames.end(),
                         [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
        // A bone with an empty list gets no track at all, so each track stored has at least one
        // key frame.
        if (!track.frames.empty()) movement.bones.push_back(std::move(track));
    }
    return movement;
}

std::shared_ptr<const ArmatureData> parseDocument(const json& root, const std::string& path) {
    auto data = std::make_shared<ArmatureData>();
    data->name = requireName(root, "the armature");
    data->sourcePath = path;
    const float frameRate = decimal(root, "frameRate", 60.0f);
    if (frameRate <= 0) throw FormatError("the frame rate is not positive");
    // An entry that is not a string makes get() throw a json::exception, which parse() turns into
    // a malformed-file log line and null.
    for (const json& picture : requireArray(root, "pictures", "the armature"))
        data->pictures.push_back(picture.get<std::string>());

    std::vector<BoneData> bones;
    for (const json& bone : requireArray(root, "bones", "the armature"))
        bones.push_back(parseBone(bone, path));
    // Everything after this line relies on the order made here: a parent's index in the list is
    // lower than its children's.
    data->bones = orderBones(std::move(bones), path);

    std::set<std::string> boneNames;
    for (const auto& bone : data->bones) boneNames.insert(bone->name);
    std::set<std::string> movementNames;
    for (const json& movement : requireArray(root, "movements", "the armature")) {
        MovementData parsed = parseMovement(movement, frameRate, boneNames, path);
        if (!movementNames.insert(parsed.name).second)
            throw FormatError("movement '" + parsed.name + "' is given twice");
        data->movements.push_back(std::move(parsed));
    }
    return data;
}

}  // namespace

ArmatureFileReader& ArmatureFileReader::getInstance() {
    static ArmatureFileReader reader;
    return reader;
}

std::shared_ptr<const ArmatureData> ArmatureFileReader::read(const std::string& path) {
    if (auto cached = cache_.find(path); cached != cache_.end()) return cached->second;
    const std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(path);
    if (!text) {
        logAssetNotLoaded("Armature file", path, "no such file or unreadable");
        return nullptr;
    }
    auto data = parse(*text, path);
    // Stored only after a successful parse, so the cache holds no null entries and a hit can be
    // returned unchecked.
    if (data) cache_[path] = data;
    return data;
}

std::shared_ptr<const ArmatureData> ArmatureFileReader::parse(const std::string& text,
                                                              const std::string& path) {
    // FormatError comes from the checks in this file, json::exception from broken syntax or a
    // failed conversion inside the library. Both are caught here, so a half-built ArmatureData is
    // dropped and callers see just null.
    try {
        return parseDocument(json::parse(text), path);
    } catch (const FormatError& error) {
        warn(path, std::string("malformed: ") + error.what());
    } catch (const json::exception& error) {
        warn(path, std::string("malformed: ") + error.what());
    }
    return nullptr;
}

// ArmatureDataManager holds its own reference, so a registered armature keeps its present data
// until addArmatureFileInfo is called again for the path.
void ArmatureFileReader::removeCachedFile(const std::string& path) {
    cache_.erase(path);
}

void ArmatureFileReader::purge() {
    cache_.clear();
}

}  // namespace eng
