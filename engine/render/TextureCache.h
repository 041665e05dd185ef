#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/image/Image.h"
#include "engine/render/Texture.h"

namespace eng {

// Textures by file, loaded once through the search paths and shared. The cache holds one
// reference to each texture; removeUnusedTextures drops those nobody else holds.
class TextureCache {
public:
    using LoadedCallback = std::function<void(Texture*)>;

    static TextureCache& getInstance();

    // The texture of a file (loaded now unless cached), or null with a log line when the file is
    // missing or broken.
    Texture* addImage(const std::string& path);
    // The texture of a decoded image, cached under `key` (an existing texture for the key wins).
    Texture* addImage(Image* image, const std::string& key);
    // Loads on the next delivery (the frame loop delivers once per scheduler tick) and hands the
    // texture (null when the file cannot be loaded) to the callback there; an already cached
    // texture comes the same way.
    void addImageAsync(const std::string& path, const LoadedCallback& callback);
    // Loads asked for by the delivered callbacks wait for the next delivery.
    void deliverPendingLoads();
    // Forgets the callbacks of loads not yet delivered.
    void unbindAllImageAsync() { pending_.clear(); }
    size_t pendingAsyncLoads() const { return pending_.size(); }

    // By the path as given to addImage or by its full path.
    Texture* getTextureForKey(const std::string& key) const;
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    TextureCache() = default;
    std::string keyFor(const std::string& path) const;

    struct PendingLoad {
        std::string path;
        LoadedCallback callback;
    };

    std::map<std::string, Texture*> textures_;
    std::vector<PendingLoad> pending_;
};

}  // namespace eng
