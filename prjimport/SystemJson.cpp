/*
 * Chains the opening members onto the caller's writer in a fixed order and returns with the object
 * still open.
 */
#include "SystemJson.h"

namespace prjimport {

void beginSystemObject(JsonWriter& json, const hostref::SystemInfo& info) {
  json.beginObject()
      .key("authority")
      .value(info.authority)
      .key("code")
      .value(info.authorityCode)
      .key("name")
      .latin1(info.name)
      .key("deprecated")
      .value(info.deprecated);
}

}  // namespace prjimport
