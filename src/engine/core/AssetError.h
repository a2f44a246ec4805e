#pragma once
// Error in a data file: names the file, the place inside it (a JSON path like /objects/3/components/0)
// and what is wrong.

#include <stdexcept>
#include <string>

namespace engine {

class AssetError : public std::runtime_error {
  public:
    AssetError(const std::string& file, const std::string& where, const std::string& what)
        : std::runtime_error(file + ": " + (where.empty() ? "/" : where) + ": " + what),
          file_(file),
          where_(where),
          message_(what) {}
    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }
    // What is wrong, without the file and the place.
    const std::string& message() const { return message_; }

  private:
    std::string file_, where_, message_;
};

}  // namespace engine
