#pragma once
// The NF-e manager without windows: the current company's notes by period or
// by number, the state of a row as icons, the reversal copy of a note, and
// the correction letters of a note (NOTA_FISCAL_CCE) with their rules.
#include <platform/db/database.h>
#include <platform/db/memdataset.h>
#include <platform/db/transaction.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nfeprogram {

// ---- Row states

// Indexes of the manager's image list `Imagens`.
enum ImagemNFe : int {
    kImgCancelada = 0,
    kImgEnviada = 1,
    kImgEmail = 2,
    kImgNaoEnviada = 3,
    kImgCorrecao = 4,
    kImgProblemas = 5,
    kImgDepec = 6,
    kImgInutilizada = 7,
};
inline constexpr int kSemImagem = -1;
inline constexpr int kSlotsEstadoNFe = 5;

// The columns a row's state is read from (texts as stored).
struct ColunasEstadoNFe {
    std::string transmitida, cancelado, inutilizado, email, correcao, chave, chave2;
    int depec = 0;
    // CANCELADA_NF: the note cancelled in the back office before it was ever sent.
    std::string canceladaNf = {};
};

// The image of each of the five slots (kSemImagem where nothing is drawn).
std::array<int, kSlotsEstadoNFe> IconesEstadoNFe(const ColunasEstadoNFe& c);

struct LegendaEstadoNFe {
    int imagem;
    const char* legenda;
};
// The legend's eight icons in the order the box shows them.
const std::array<LegendaEstadoNFe, 8>& LegendaNFe();

// The list's calculated texts: "TRANSMITIDA OK" / "TRANS. DEPEC", "CANCELADA",
// "INUTILIZADO", "EMAIL OK" (empty otherwise).
struct TextosEstadoNFe {
    std::string transmitido, cancelado, inutilizado, email;
};
TextosEstadoNFe TextosDoEstado(const ColunasEstadoNFe& c);

// A letter's status icon: "A" sent, "S" cancelled, "N" not sent, "C" correction.
int IconeCartaCorrecao(const std::string& status);

// ---- The list

struct NotaGerenciamentoNFe {
    int codNf = 0, numero = 0, codCli = 0, codFor = 0;
    std::string serie;
    platform::sys::TDateTime emissao = 0, horaSaida = 0;
    platform::sys::TDateTime dataCancelamento = 0, dataInutilizacao = 0, dataValidacao = 0;
    platform::sys::Currency valor;
    std::string protocolo, nomeCli, razaoFor;
    ColunasEstadoNFe estado;
    // The supplier's name when there is one, else the customer's.
    std::string Destinatario() const { return !razaoFor.empty() ? razaoFor : nomeCli; }
};

// Number other than 0: every row of the company with that number, of any
// model. Otherwise the company's model-55 rows issued in the period. Both by
// number.
std::vector<NotaGerenciamentoNFe> ListaGerenciamentoNFe(platform::db::Database& db, int codEmp, int numero,
                                                       platform::sys::TDateTime inicio, platform::sys::TDateTime fim);
// The same list read as a grid wants it: each row read goes to `cada` with
// the dataset row it writes.
using CadaNotaNFe = std::function<void(NotaGerenciamentoNFe, std::vector<platform::db::Value>& row)>;
std::unique_ptr<platform::db::QuerySource> ListaGerenciamentoNFeAoLer(platform::db::Database& db, int codEmp, int numero,
                                                                      platform::sys::TDateTime inicio,
                                                                      platform::sys::TDateTime fim, CadaNotaNFe cada);
// One row of the company afresh; nullopt when gone.
std::optional<NotaGerenciamentoNFe> NotaGerenciamentoPorCodigo(platform::db::Database& db, int codEmp, int codNf);

// The edit and NCM-correction checks of a row (nullptr: no row): the
// message that refuses it, or "" when it may go on.
std::string RecusaAlteracaoNFe(const NotaGerenciamentoNFe* nota);
// The letters page's opening checks.
std::string RecusaPaginaCartas(const NotaGerenciamentoNFe* nota);

// ---- The reversal note

struct ErroEstornoNFe : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The 44-digit key a reversal refers to: the authorised key, else the
// generated Id without its "NFe"; "" when neither is a key.
std::string ChaveParaEstorno(const std::string& chaveAcesso, const std::string& chave2);
// A reversal item's CFOP: 5xxx -> 1102, 6xxx -> 2102, others kept.
int CfopDoEstorno(int cfop);

// The next number inside the reversal's own transaction (the data module's
// PrxcodNFe); unset: the company's counter taken directly.
using NumeroEstornoNFe = std::function<int(platform::db::Transaction&, int codEmp)>;

// DuplicarNota: the reversal of note `codNf` (kind 6, today, unsent, number
// from the counter, code from GNT_COD_NOTA_FISCAL, its items with the
// CFOP turned) in one transaction; a failure leaves nothing. The new code.
int DuplicarNotaNFe(platform::db::Database& db, int codEmp, int codNf, const std::string& justificativa,
                    const NumeroEstornoNFe& numero = {});

// ---- The correction letters

struct CartaCorrecaoNFe {
    int cod = 0, codNf = 0, seq = 0;
    std::string chave, status, correcao, protocolo;
    platform::sys::TDateTime data = 0, dataAut = 0, horaAut = 0;
};

// The note's letters, the highest sequence first.
std::vector<CartaCorrecaoNFe> CartasDaNota(platform::db::Database& db, int codNf);

// The common checks of edit, delete and send (letter nullptr: none under
// the cursor); "Nova Carta" makes only the first two (`soNota`).
std::string RecusaCarta(const NotaGerenciamentoNFe* nota, const CartaCorrecaoNFe* carta, bool soNota = false);

inline constexpr const char* kPrefixoCorrecoesAnteriores = " | CORRECOES ANTERIORES : ";
inline constexpr const char* kAvisoNovaCarta = "Esta nova carta ira substituir a anterior!";

// A new letter's sequence (highest + 1) and the text it starts with (the
// prefix and the previous letter's text; "" for the first letter).
struct NovaCartaNFe {
    int seq = 1;
    std::string textoInicial;
};
NovaCartaNFe PreparaNovaCarta(platform::db::Database& db, int codNf);

// Writes a new letter "N" with the note's key; the sequence is read again
// inside the insert's transaction. Its COD.
int GravaNovaCarta(platform::db::Database& db, int codNf, const std::string& chave, platform::sys::TDateTime data,
                   const std::string& correcao);
// Change the date and text / delete an unsent letter; an accepted one is refused again here.
void AlteraCarta(platform::db::Database& db, int cod, platform::sys::TDateTime data, const std::string& correcao);
void ExcluiCarta(platform::db::Database& db, int cod);

struct ErroCartaNFe : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The files of an accepted letter: the event XML ("110110" + key + SEQ as
// two digits + "-ProcEventoNFe.xml" in the events folder of its date) and
// the note's XML (key + "-nfe.xml" in the NF-e folder of its issue date,
// else in the year folders `ano` and the one before of `pastaAutorizadas`,
// where a note issued on the state's 31 December or sent in a later year than
// its issue date is), each found without regard to case (the path as built
// when missing).
struct ArquivosCartaNFe {
    std::string nfe, evento;
    bool nfeExiste = false, eventoExiste = false;
};
ArquivosCartaNFe ArquivosDaCarta(const std::string& pastaNFe, const std::string& pastaEvento,
                                 const std::string& chave, int seq, const std::string& pastaAutorizadas = {},
                                 int ano = 0);

}  // namespace nfeprogram

namespace nfeprogram {

// A LOGS row of the manager (a refused technician password and the like).
void RegistraLogGerenciamentoNFe(platform::db::Database& db, int codEmp, int codUsu, const std::string& acao,
                                 const std::string& obs);

}  // namespace nfeprogram
