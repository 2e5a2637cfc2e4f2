// Named access to a component's fields, for the script driver and tools.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/object.h"

namespace quarry {

class Reflector {
 public:
  virtual ~Reflector() = default;
  virtual void Field(std::string_view name, float& value) = 0;
  virtual void Field(std::string_view name, int32_t& value) = 0;
  virtual void Field(std::string_view name, bool& value) = 0;
  virtual void Field(std::string_view name, std::string& value) = 0;
  virtual void Field(std::string_view name, ObjectRef& value) = 0;
  // A text field that names a sprite of the art catalogue: a text field to
  // the script, and what a check of the scenes' sprites looks up.
  virtual void Sprite(std::string_view name, std::string& value) { Field(name, value); }
};

}  // namespace quarry
