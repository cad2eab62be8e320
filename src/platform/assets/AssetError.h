// The error raised when an asset the game needs is missing or broken.
#pragma once

#include <stdexcept>
#include <string>

namespace eng {

class AssetError : public std::runtime_error {
 public:
  /// `what()` reads "<path>: <reason>".
  AssetError(std::string path, const std::string& reason)
      : std::runtime_error(path + ": " + reason), path_(std::move(path)) {}
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace eng
