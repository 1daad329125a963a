#pragma once
// TGerador: the older XML writer that builds a document as growing text
// (the nfeProc distribution document, several SEFAZ request messages). Its
// wCampo is a twin of TOrviXmlWriter::AdicionarCampo (same field types,
// sizes, occurrences and alert texts) with a few differences: a one-letter
// text below min is reported, tcEsp checks digits only, the element name
// carries Prefixo, and the alert layout's %TAGNIVEL% is the chain of groups
// opened by wGrupo. The pipe-separated TXT form is not built (no caller
// fills a layout).

#include "conversao.h"
#include "valor.h"

#include <string>
#include <string_view>
#include <vector>

namespace fiscal::dfe {

enum TpcnFormatoGravacao : uint8_t { fgXML, fgTXT };

class TGeradorOpcoes {
 public:
  bool SomenteValidar = false;   // record alerts only; append nothing
  bool RetirarEspacos = true;    // collapse runs of blanks in field content
  bool RetirarAcentos = true;    // remove accents from field content
  bool IdentarXML = false;       // one element per line, indented
  int TamanhoIdentacao = 3;      // blanks per indentation level
  bool SuprimirDecimais = false; // whole decimal values without decimals
  // A required empty field as one self-closing tag ("<x/>").
  bool TagVaziaNoFormatoResumido = true;
  std::string FormatoAlerta = "TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.";
  char DecimalChar = '.';
  // Replaces a line break inside field content; empty removes it.
  std::string QuebraLinha;
  // Current indentation level; only wGrupo changes it.
  int NivelIdentacao = 0;
};

class TGerador {
 public:
  TGerador() = default;
  TGerador(const TGerador&) = delete;
  TGerador& operator=(const TGerador&) = delete;

  std::string ArquivoFormatoXML;  // the text built so far
  std::string ArquivoFormatoTXT;  // stays empty (no TXT layout)
  std::vector<std::string> ListaDeAlertas;
  TGeradorOpcoes Opcoes;
  std::string Prefixo;            // put before every field and group name
  std::string IDNivel;            // id of the group opened last, upper-cased

  // Opens a group (TAG is the name, optionally followed by its attributes
  // as they must appear) or closes it (TAG begins with "/").
  void wGrupo(std::string_view tag, std::string_view id = {}, bool identar = true);
  // Appends one field element. ocorrencias: 1 required, 0 optional,
  // negative skipped. atributo (name="value") goes inside the opening tag.
  // With parseTextoXML the text is treated and its markup escaped; without,
  // the caller passes text that is already valid XML.
  void wCampo(TOrviTipoCampo tipo, std::string_view id, std::string_view tag, int min, int max,
              int ocorrencias, const TOrviValor& valor, std::string_view descricao = {},
              bool parseTextoXML = true, std::string_view atributo = {});
  // A CPF element for 1 to 11 digits, a CNPJ element otherwise (letters dropped).
  void wCampoCNPJCPF(std::string_view id1, std::string_view id2, std::string_view cnpjcpf,
                     bool obrigatorio = true, bool preencheZeros = true);
  // A CNPJ (CPF) element of the digits; an empty one for a country other than 1058.
  void wCampoCNPJ(std::string_view id, std::string_view cnpj, int cPais, bool obrigatorio = true);
  void wCampoCPF(std::string_view id, std::string_view cpf, int cPais, bool obrigatorio = true);
  // Records one alert line (nothing when the trimmed alert is empty).
  void wAlerta(std::string_view id, std::string_view tag, std::string_view descricao,
               std::string_view alerta);
  // Appends ready-made text unchanged (a signed fragment).
  void wTexto(std::string_view texto) { ArquivoFormatoXML += texto; }
  // Writes the XML (or the TXT) text to the file; file errors raise.
  bool SalvarArquivo(const std::string& caminhoArquivo, TpcnFormatoGravacao formato = fgXML);

  // The chain of open groups, each as "<name>" (fills %TAGNIVEL%).
  const std::string& TagNivel() const { return tagNivel_; }

 private:
  std::string Identacao() const;
  void wCampoDocumento(std::string_view id, std::string_view tag, int tamanho,
                       std::string_view descricao, std::string_view documento, int cPais,
                       bool obrigatorio, bool cnpj);
  std::string tagNivel_;
};

}  // namespace fiscal::dfe
