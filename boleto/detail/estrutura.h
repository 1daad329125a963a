#pragma once
// The checks a return passes besides its fields: the frame (trailers, their
// counts, the CNAB 400 sequence, the bank of the frame records), each detail
// record's type, segment and bank, and the settling values of each title read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace boleto {
class TOrviTitulo;
}

namespace boleto::detail {

using Linhas = std::vector<std::string_view>;

// Every record type a CNAB 400 return may carry between header and trailer.
inline constexpr std::string_view kTiposRetorno400 = "12345678";

// The whole file's frame; a file that fails is refused whole (EOrviBoleto
// "<file>: ..." naming what is missing or which count differs).
// `semTrailerDoArquivo`: the layout's batch trailer ends its files.
void VerificarQuadroRetorno(const Linhas& linhas, bool c240, const std::string& nome, bool semTrailerDoArquivo = false);
// Every detail record of the lines read: its record type, its segment letter
// in its place (a T followed by its U, a U after its T) and, in CNAB 240, the
// bank of the header. Raises "Linha N do retorno: ..." for the first one out
// of place, so the group holding it is left out and named.
// `tipos400`: the record types the bank's CNAB 400 return has (any other
// type is named, never taken for a record of the detail before it).
void VerificarRegistrosRetorno(const Linhas& linhas, bool c240, std::string_view tipos400 = kTiposRetorno400);
// Whether line i starts a group of details read together (a segment T, a
// record that is no U, W or Y; a CNAB 400 detail of the main type or of a type
// no layout has).
bool IniciaGrupo(const Linhas& linhas, std::size_t i, bool c240, char tipoDetalhe,
                 std::string_view tipos400 = kTiposRetorno400);
// The main CNAB 400 detail type: the most frequent record type among the
// details (the lowest on a tie), '1' when there is none.
char TipoDetalhe400(const Linhas& linhas, std::string_view tipos400 = kTiposRetorno400);
// The CNAB 240 T segments not followed by their U (line indices, in order).
std::vector<std::size_t> SegmentosTSemU(const Linhas& linhas);
// A title read at line `linha` (its T segment or its CNAB 400 detail; its
// amounts at `linhaValor`, the U of a T): a liquidation read from a T without
// its U (`tSemU`: no amount paid), a liquidation of a blank or zero paid
// amount or occurrence date, and a paid amount above the title's value
// with the interest, IOF and other credits the line declares, less its
// discount and rebate, beyond a cent, raise "Linha N do retorno: ...". So
// does a liquidation whose occurrence or credit date is impossible for a file
// of date `dataDoArquivo` (the read's day when the file has none): more than
// kDiasDaDataDoArquivo before or after it.
inline constexpr int kDiasDaDataDoArquivo = 366;
void VerificarTituloLido(const TOrviTitulo& t, std::size_t linha, std::size_t linhaValor, bool tSemU,
                         double dataDoArquivo);
// A file's own date (its header's, line 1) impossible for a return read on
// `hoje`: more than kDiasDepoisDeHoje after it or kAnosAntesDeHoje years
// before it. Raises "<file>: ...; nada foi lido do arquivo" (0 is no date).
inline constexpr int kDiasDepoisDeHoje = 31;
inline constexpr int kAnosAntesDeHoje = 5;
void VerificarDataDoArquivo(double dataDoArquivo, double hoje, const std::string& nome);

}  // namespace boleto::detail
