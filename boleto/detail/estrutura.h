#pragma once
// The checks a return passes besides its fields: the frame (trailers, their
// counts, the CNAB 400 sequence, the bank of the frame records), each detail
// record's type, segment and bank, and the settling values of each title read.
#include <cstddef>
#include <span>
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

// What a field of a CNAB 400 return record other than the detail holds, as
// the bank's layout publishes it: a PIX location (a host and path, no blank
// inside), a PIX transaction id (26 to 35 ASCII letters and digits) or a PIX
// BR Code (its payload format indicator "000201" first); blank is no value.
enum class ConteudoDoCampo { Localizacao, TxId, BrCode };
struct CampoDeRegistro400 {
    char tipo;  // the record type (column 1) the field is of
    long inicio, tamanho;
    ConteudoDoCampo conteudo;
    const char* nome;
};
// A bank's CNAB 400 return: its record types (the detail first; several
// detail types where each is a title) and the form of its other records.
struct Retorno400DoBanco {
    std::string_view tipos = kTiposRetorno400;
    std::span<const CampoDeRegistro400> formas = {};
};
// What the record lacks of its type's form: "" when it has it, else
// "<nome> (colunas A-B) \"<valor>\" não é <o que o campo guarda>".
std::string ProblemaDaForma400(std::string_view linha, std::span<const CampoDeRegistro400> formas);

// The whole file's frame; a file that fails is refused whole (EOrviBoleto
// "<file>: ..." naming what is missing or which count differs).
// `semTrailerDoArquivo`: the layout's batch trailer ends its files.
void VerificarQuadroRetorno(const Linhas& linhas, bool c240, const std::string& nome, bool semTrailerDoArquivo = false);
// Every detail record of the lines read: its record type, its segment letter
// in its place (a T followed by its U, a U after its T) and, in CNAB 240, the
// bank of the header. Raises "Linha N do retorno: ..." for the first one out
// of place, so the group holding it is left out and named.
// `r400`: the record types the bank's CNAB 400 return has (any other type is
// named, never taken for a record of the detail before it) and their forms (a
// record that has not its type's form is named).
// `contaDosT`: the agency and account (18-37) of the file's segments T, as
// ContaDosSegmentosT gives it for the whole file (empty: the first T's).
void VerificarRegistrosRetorno(const Linhas& linhas, bool c240, const Retorno400DoBanco& r400 = {},
                               std::string_view contaDosT = {});
// The agency and account (18-37) most of a CNAB 240 file's segments T carry
// (the first on a tie): a part of the file read apart is checked against the
// whole file's, never against a T of its own.
std::string ContaDosSegmentosT(const Linhas& linhas);
// Whether line i starts a group of details read together (a segment T, a
// record that is no U, W or Y; a CNAB 400 detail of the main type, a record
// of a type the bank has not or one without its type's form).
bool IniciaGrupo(const Linhas& linhas, std::size_t i, bool c240, char tipoDetalhe, const Retorno400DoBanco& r400 = {});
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
// A file's own date (as its reader takes it from the header) impossible for a return read on
// `hoje`: more than kDiasDepoisDeHoje after it or kAnosAntesDeHoje years
// before it. Raises "<file>: ...; nada foi lido do arquivo" (0 is no date).
inline constexpr int kDiasDepoisDeHoje = 31;
inline constexpr int kAnosAntesDeHoje = 10;
void VerificarDataDoArquivo(double dataDoArquivo, double hoje, const std::string& nome);

}  // namespace boleto::detail
