#pragma once
// Base of the tree-building XML writers of the fiscal documents (NF-e,
// NFC-e, MDF-e, events). Its field engine turns one model value into one
// element by field type, size and occurrence, and never refuses a value:
// every doubtful one becomes a line of ListaDeAlertas in the FormatoAlerta
// layout, and the element is written as well as it can be.

#include "conversao.h"
#include "signature.h"
#include "valor.h"

#include <platform/xml/document.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fiscal::dfe {

class TOrviXmlWriterOptions {
 public:
  virtual ~TOrviXmlWriterOptions() = default;

  char DecimalChar = '.';
  bool SomenteValidar = false;   // record alerts only, write no element
  bool RetirarEspacos = true;    // collapse runs of blanks in text content
  bool RetirarAcentos = true;    // remove accents from text content
  bool IdentarXML = false;       // for the callers; the engine ignores it
  bool SuprimirDecimais = false; // whole decimal values without decimals
  // %TAGNIVEL% is left empty by this engine (it keeps no chain of open groups).
  std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
  std::string QuebraLinha = ";"; // replaces a line break inside text content
};

class TOrviXmlWriter {
 public:
  TOrviXmlWriter();
  virtual ~TOrviXmlWriter();
  TOrviXmlWriter(const TOrviXmlWriter&) = delete;
  TOrviXmlWriter& operator=(const TOrviXmlWriter&) = delete;

  platform::xml::Document& Document() { return document_; }
  std::vector<std::string>& ListaDeAlertas() { return alertas_; }
  const std::vector<std::string>& ListaDeAlertas() const { return alertas_; }
  TOrviXmlWriterOptions& Opcoes() { return *opcoes_; }
  // Prefix put before every element name made by CriarElemento when not empty.
  std::string PrefixoPadrao;

  // File name of the produced document; empty in the base.
  virtual std::string ObterNomeArquivo() { return {}; }
  // Builds the whole document; the concrete writer clears document and alerts first.
  virtual bool GerarXml() = 0;

  // A new element of the writer's document, not attached to any parent.
  virtual platform::xml::Node CriarElemento(std::string_view name, std::string_view nsUri = {},
                                            std::string_view prefix = {});

  // The field engine. ocorrencias: 1 required, 0 optional, negative skipped.
  // atributo: empty or name=value. Returns a null node when the field is left
  // out; appending a null node is a no-op, so callers append unconditionally.
  virtual platform::xml::Node AdicionarCampo(TOrviTipoCampo tipo, std::string_view id,
                                             std::string_view tag, int min, int max,
                                             int ocorrencias, const TOrviValor& valor,
                                             std::string_view descricao = {},
                                             bool parseTextoXML = true,
                                             std::string_view atributo = {});

  // A CPF element for 1 to 11 letters and digits, a CNPJ element otherwise.
  platform::xml::Node AdicionarCampoCNPJCPF(std::string_view id1, std::string_view id2,
                                            std::string_view cnpjcpf, bool obrigatorio = true,
                                            bool preencheZeros = true);
  // A CNPJ element; an empty one for a country other than Brazil (1058).
  platform::xml::Node AdicionarCampoCNPJ(std::string_view id, std::string_view cnpj, int cPais,
                                         bool obrigatorio = true);
  // Records one alert line (nothing when the trimmed alert is empty).
  void AdicionarAlerta(std::string_view id, std::string_view tag, std::string_view descricao,
                       std::string_view alerta);
  // The Signature element filled with the given values (a template when empty).
  platform::xml::Node GerarSignature(const TSignature& signature);

 protected:
  // Options factory: a derived writer returns its own options class.
  virtual std::unique_ptr<TOrviXmlWriterOptions> CriarOpcoes();
  // Derived constructors that override CriarOpcoes call this to replace the
  // base's options with their own (virtual calls do not reach them earlier).
  void RecriarOpcoes() { opcoes_ = CriarOpcoes(); }

 private:
  std::vector<std::string> alertas_;
  std::unique_ptr<TOrviXmlWriterOptions> opcoes_;
  platform::xml::Document document_;
};

namespace detail {
// Text of a decimal field: `decimals` places, halves away from zero,
// `decimalChar` as separator; the integer alone when suppressWhole and the
// value is whole.
std::string FormatDecimal(const TOrviValor& valor, int decimals, char decimalChar,
                          bool suppressWhole, bool& isZero);

// A field value formatted by type, as both field engines do (this one and
// the text writer TGerador): the text, whether it counts as empty, and
// whether a tcEsp text is not all digits. The decimal types tcDe2..tcDe10
// widen min and max by one for the separator unless suprimirDecimais.
// Types no engine writes (tcDatUSA, tcDatBol) raise std::invalid_argument.
struct CampoFormatado {
  std::string text;
  bool empty = false;
  bool conteudoInvalido = false;
};
CampoFormatado FormatarCampo(TOrviTipoCampo tipo, const TOrviValor& valor, int& min, int& max,
                             int ocorrencias, char decimalChar, bool suprimirDecimais,
                             std::string_view tag);
// One alert line: %TAGNIVEL%, %TAG%, %ID%, %MSG% and %DESCRICAO% (trimmed)
// of the layout replaced, in that order.
std::string FormatarAlerta(std::string_view formato, std::string_view tagNivel,
                           std::string_view id, std::string_view tag,
                           std::string_view descricao, std::string_view alerta);
}  // namespace detail

}  // namespace fiscal::dfe
