#pragma once
// TLeitor: the tree-less tag reader of SEFAZ answers and of the Integrador's
// files. It cuts groups out of the raw XML text by searching for opening and
// closing tags (levels 1 to 10, each holding the group last cut at it) and
// reads a tag's value or an attribute from the current group. Tag names in
// rCampo match without regard to case; rExtrai and rAtributo compare exactly.

#include "conversao.h"
#include "valor.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace fiscal::dfe {

class TLeitor {
 public:
  TLeitor();

  std::string Arquivo;  // the whole XML text
  std::string Grupo;    // the current group; rCampo and rAtributo read only here
  // Decimals written as digits with implied decimal places.
  bool FloatIsIntString = false;

  // Loads the file as text (UTF-8 or UTF-16 by its byte-order mark, else the
  // bytes as they are) with its lines joined by "\n"; file errors raise.
  bool CarregarArquivo(const std::string& caminhoArquivo);
  // Arquivo becomes the rest of the stream.
  bool CarregarArquivo(std::istream& stream);

  // Text of the item-th (from 1) group from TagInicio to TagFim (TagInicio
  // when empty), searched in the group of level nivel - 1 (level 0 is
  // Arquivo); it becomes the group of level nivel and Grupo. Empty when the
  // opening tag is not found. nivel outside 1..10 raises std::out_of_range.
  std::string rExtrai(int nivel, std::string_view tagInicio, std::string_view tagFim = {},
                      int item = 1);
  // Value of TAG in Grupo converted by tipo; with a stop tag, a TAG found only
  // after it reads as empty. Types tcBool, tcStrOrig, tcNumStr, tcDatUSA and
  // tcBoolStr raise "Tag <TAG> com conteúdo inválido. <content>"; a malformed
  // date or time raises EOrviException.
  TOrviValor rCampo(TOrviTipoCampo tipo, std::string_view tag, std::string_view tagParada = {});
  std::string rCampoCNPJCPF(std::string_view tagParada = {});
  // Value of the attribute in Grupo (searched from Tag's position when Tag
  // occurs after the attribute's first occurrence), entities decoded.
  std::string rAtributo(std::string_view atributo, std::string_view tag = {});
  // 1-based position of the last occurrence of sub in s, 0 when none.
  static std::size_t PosLast(std::string_view sub, std::string_view s);

  void GroupStore();
  // Empty stack: Grupo becomes Arquivo; else the top of the stack, popped
  // when removeLast.
  void GroupRestore(bool removeLast = true);

  const std::string& Nivel(int n) const { return FNivel.at(static_cast<std::size_t>(n)); }

 private:
  std::vector<std::string> FNivel;  // levels 0 to 10
  std::vector<std::string> FGroup;  // saved groups
};

// Named HTML entities (the Portuguese accented letters among them) and
// decimal or hexadecimal character references replaced by their characters.
std::string DecodificarEntidadesHtml(std::string_view s);

// Text of a file as the readers load it: UTF-8 or UTF-16 by its byte-order
// mark (the mark dropped), else UTF-8, bytes that are not taken as
// Windows-1252; line breaks become "\n". Raises EOrviException when the
// file cannot be read.
std::string CarregarTextoArquivo(const std::string& caminhoArquivo);

namespace detail {
// The lenient decimal reading of both readers: "." and "," are separators,
// all but the last one dropped (1.234,56 and 1,234.56 read 1234.56); text
// that is then no plain fixed-notation number reads 0.
double LerDecimalTolerante(std::string_view text);
// The digits of the text, every other character dropped, as one number; 0
// when there are none or too many for 64 bits.
std::int64_t LerDigitos(std::string_view text);
}  // namespace detail

}  // namespace fiscal::dfe
