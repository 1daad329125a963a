/*
 * Validates an event batch in two passes over one parsed document: the whole batch first, then
 * each event's detEvento on its own. ValidarSchemaEventosPorParte does the work and keeps the two
 * results apart, and ValidarSchemaEventos merges them into one. The detail schema's file name is
 * built from the event code, the detail's version and, for one code, the model inside the access
 * key. The loaded schemas are kept per thread and reused while the folder stays the same.
 */
#include "eventoschema.h"

#include <fiscal/nfe/eventosnfe.h>
#include <platform/xml/document.h>

#include <filesystem>
#include <memory>

namespace fiscal::nfe {

namespace {

// The package names one detail schema with a blank before ".xsd".
std::string ArquivoDetalhe(const std::string& pasta, const std::string& codigo,
                           const std::string& versao) {
  std::string nome = "e" + codigo + "_v" + versao + ".xsd";
  if (std::filesystem::exists(std::filesystem::path(pasta) / nome)) return nome;
  std::string alternativo = "e" + codigo + "_v" + versao + " .xsd";
  if (std::filesystem::exists(std::filesystem::path(pasta) / alternativo)) return alternativo;
  // With neither file present the regular name is returned, so a later failure refers to the
  // expected file.
  return nome;
}

// The prior-issue event (EPEC) has a detail layout per model: the NFC-e's names
// the consumer and carries the totals outside it. The plain name is the NF-e's.
std::string ArquivoDetalheDaChave(const std::string& pasta, const std::string& codigo, const std::string& versao,
                                  const std::string& chave) {
  // In a 44-digit key the model is at offset 20, after state (2), year and month (4) and CNPJ
  // (14): "65" selects the NFCe file. Without that file the plain name is used.
  if (codigo == "110140" && chave.size() == 44) {
    const std::string nome = "e" + codigo + (chave.substr(20, 2) == "65" ? "NFCe" : "NFe") + "_v" + versao + ".xsd";
    if (std::filesystem::exists(std::filesystem::path(pasta) / nome)) return nome;
  }
  return ArquivoDetalhe(pasta, codigo, versao);
}

}  // namespace

TValidacaoEventos ValidarSchemaEventosPorParte(std::string_view xml, const std::string& pathSchemas) {
  thread_local std::string folder;
  thread_local std::unique_ptr<platform::xml::SchemaSet> schemas;
  if (!schemas || folder != pathSchemas) {
    schemas = std::make_unique<platform::xml::SchemaSet>(pathSchemas);
    // Set only after the new SchemaSet exists, so a constructor that throws leaves the old folder
    // and set matching.
    folder = pathSchemas;
  }
  platform::xml::Document doc = platform::xml::Document::parse(xml);
  platform::xml::Node root = doc.root();
  TValidacaoEventos v;
  v.mensagem = schemas->validate(doc, "envEvento_v" + root.attributeOr("versao") + ".xsd");

  for (const platform::xml::Node& evento : root.childrenNamed("evento")) {
    platform::xml::Node inf = evento.child("infEvento");
    platform::xml::Node det = inf.child("detEvento");
    const std::string codigo = inf.child("tpEvento").text();
    if (!EventoTemSchemaDetalhe(codigo)) {
      v.semSchemaDetalhe = true;
      continue;
    }
    if (det.isNull()) continue;
    const std::string arquivo =
        ArquivoDetalheDaChave(pathSchemas, codigo, det.attributeOr("versao"), inf.child("chNFe").text());
    platform::xml::ValidationResult r = schemas->validate(det.toString(), arquivo);
    for (const std::string& e : r.errors) {
      v.dados.valid = false;
      // The Id prefix shows which event of the batch an error belongs to.
      v.dados.errors.push_back(inf.attributeOr("Id") + ": " + e);
    }
  }
  return v;
}

platform::xml::ValidationResult ValidarSchemaEventos(std::string_view xml,
                                                      const std::string& pathSchemas) {
  TValidacaoEventos v = ValidarSchemaEventosPorParte(xml, pathSchemas);
  for (std::string& e : v.dados.errors) v.mensagem.errors.push_back(std::move(e));
  v.mensagem.valid = v.mensagem.valid && v.dados.valid;
  return v.mensagem;
}

}  // namespace fiscal::nfe
