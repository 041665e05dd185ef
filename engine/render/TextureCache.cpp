/*
 * Maps resolved file paths or caller-chosen keys to shared textures and owns one reference per
 * entry, released whenever an entry is removed. Returned pointers carry no extra reference, so a
 * caller that must outlast a removal needs its own. Asynchronous requests only queue up; the
 * delivery call loads them on its own thread, through the same lookup as a direct request.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {

TextureCache& TextureCache::getInstance() {
    // Never destroyed: textures released during static destruction still reach it.
    static TextureCache* cache = new TextureCache();
    return *cache;
}

std::string TextureCache::keyFor(const std::string& path) const {
    const std::string full = FileUtils::getInstance().fullPathForFilename(path);
    // An unresolved path serves as its own key, so different unknown names do not meet under one
    // empty key.
    return full.empty() ? path : full;
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string key = keyFor(path);
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    auto image = RefPtr<Image>::adopt(new Image());
    if (!image->initWithImageFile(path)) return nullptr;
    return addImage(image, key);
}

Texture* TextureCache::addImage(Image* image, const std::string& key) {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    // The reference that comes with new becomes the cache's own once the texture is stored; on
    // failure it is given up here.
    auto* texture = new Texture();
    if (!texture->initWithImage(image)) {
        texture->release();
        return nullptr;
    }
    textures_[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, const LoadedCallback& callback) {
    pending_.push_back({path, callback});
}

void TextureCache::deliverPendingLoads() {
    std::vector<PendingLoad> loads;
    // Callbacks may add to or clear the pending list, so the loop runs over a list of its own.
    // Clearing from a callback therefore does not stop the rest of this batch.
    loads.swap(pending_);
    for (const PendingLoad& load : loads) {
        Texture* texture = addImage(load.path);
        if (load.callback) load.callback(texture);
    }
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    // Keys given along with an image are stored unresolved, so the exact key is tried before its
    // full path.
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    if (auto it = textures_.find(keyFor(key)); it != textures_.end()) return it->second;
    return nullptr;
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second != texture) continue;
        it->second->release();
        textures_.erase(it);
        return;
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.find(keyFor(key));
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. Erasing returns the next entry, so only the
        // other branch steps on.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : textures_) texture->release();
    textures_.clear();
}

}  // namespace eng
