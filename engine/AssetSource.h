// Where the engine reads its assets from: the files under a folder on the desktop, the host's
// packaged assets on a device (where they are no files the library could open).
//
// An asset path names an asset relative to the asset folder, with '/' between folders, laid out
// as the assets/ folder of the checkout: "images/Lumo.png", "fonts/fontmap.txt". Paths are checked
// before any source sees them (isAssetPath), so no source is ever asked for "../x" or "/etc/x".
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class AssetSource {
  public:
    virtual ~AssetSource() = default;
    // The whole contents of the asset at `path`, or nullopt when it is missing or unreadable.
    virtual std::optional<std::string> read(const std::string& path) = 0;
    // At most the first `count` bytes of the asset (an image header), or nullopt. The default reads
    // the whole asset.
    virtual std::optional<std::string> readPrefix(const std::string& path, size_t count);
    // Whether the asset exists. The default reads it.
    virtual bool exists(const std::string& path);
    // The asset as a file on disk, for backends that open files themselves; nullopt where assets
    // are not files (the default).
    virtual std::optional<std::string> filePath(const std::string& path);
};

// The files under a folder: the desktop's asset root.
class FolderAssetSource : public AssetSource {
  public:
    explicit FolderAssetSource(std::string root = {}) { setRoot(std::move(root)); }
    void setRoot(std::string root);
    const std::string& root() const { return root_; }

    std::optional<std::string> read(const std::string& path) override;
    std::optional<std::string> readPrefix(const std::string& path, size_t count) override;
    bool exists(const std::string& path) override;
    std::optional<std::string> filePath(const std::string& path) override;

  private:
    std::string full(const std::string& path) const;
    std::string root_;
};

// True for a well-formed asset path: not empty, relative, made of non-empty parts separated by
// single '/', none of them "." or "..", and no backslash, NUL or other control character.
bool isAssetPath(std::string_view path);

}  // namespace eng
