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

struct TValidacaoEventos {
  platform::xml::ValidationResult mensagem;  // the batch against envEvento
  platform::xml::ValidationResult dados;     // the details against their types' schemas
  bool semSchemaDetalhe = false;             // an event of a type with no detail schema
};

// The checks kept apart, as the event service reports each with its own text.
TValidacaoEventos ValidarSchemaEventosPorParte(std::string_view xml, const std::string& pathSchemas);

// A missing folder or schema file throws platform::xml::XmlError; the
// messages of an invalid detail start with the event's Id.
platform::xml::ValidationResult ValidarSchemaEventos(std::string_view xml,
                                                      const std::string& pathSchemas);

}  // namespace fiscal::nfe
