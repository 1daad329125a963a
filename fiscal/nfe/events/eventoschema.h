#pragma once
// Schema check of an envEvento batch against the official package: the
// batch against the envEvento schema of its version, then the detEvento of
// every event against the detail schema of that event's own type
// ("e" + code + "_v" + version), so a batch of mixed types is checked type
// by type.

#include <platform/xml/schema.h>

#include <string>
#include <string_view>

namespace fiscal::nfe {

// A missing folder or schema file throws platform::xml::XmlError; the
// messages of an invalid detail start with the event's Id.
platform::xml::ValidationResult ValidarSchemaEventos(std::string_view xml,
                                                      const std::string& pathSchemas);

}  // namespace fiscal::nfe
