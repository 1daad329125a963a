// The Cappta client: the library is bound and freed; its transactions are
// not offered here.
#include <platform/lib/library.h>

#include "devices/tef/clients/clientes.h"
#include "devices/tef/tefd.h"
#include "devices/tef/teferros.h"

namespace devices::tef {

namespace {
// Binds the Cappta library's entry points by name and refuses transactions. Inicializar fills
// fFuncoes in the order of this list, so an index means the same function in both, and
// DesInicializar clears them again. The transaction methods overridden here end in Indisponivel,
// which throws, so the bound addresses serve only the count in FuncoesCarregadas.
const char* const kNomes[TOrviTEFDCappta::kFuncoes] = {
    "AutenticarPdv",   "CancelarPagamento", "ConfirmarPagamentos", "DesfazerPagamentos",   "EnviarParametro",
    "IniciarMultiCartoes", "PagamentoDebito", "ReimprimirCupom",   "ReimprimirUltimoCupom"};
}  // namespace

struct TOrviTEFDCappta::TBiblioteca {
    platform::lib::TOrviLibrary lib;
    TBiblioteca(const std::string& pasta) : lib(kBiblioteca, pasta) {}
};

TOrviTEFDCappta::TOrviTEFDCappta(TOrviTEFD* owner) : TOrviTEFDClass(owner) {
    Configurar(gpCappta, "Cappta", "", "", "", "", "");
    SetResp(std::make_unique<TOrviTEFDResp>());
}

TOrviTEFDCappta::~TOrviTEFDCappta() = default;

int TOrviTEFDCappta::FuncoesCarregadas() const {
    int n = 0;
    for (void* f : fFuncoes) n += f != nullptr;
    return n;
}

// Slots already filled are skipped, so a call after a failed bind resumes at the missing name.
// fInicializado is set last: an exception from binding or from the pending-transaction steps
// leaves it false and the next call runs again.
void TOrviTEFDCappta::Inicializar() {
    if (fInicializado) return;
    if (!fLib) fLib = std::make_unique<TBiblioteca>(PathDLL);
    for (int i = 0; i < kFuncoes; ++i) {
        if (fFuncoes[i]) continue;
        fFuncoes[i] = fLib->lib.Function(kNomes[i]);
        if (!fFuncoes[i])
            throw EOrviTEFDErro("Erro ao carregar a função:" + std::string(kNomes[i]) + " de: " + kBiblioteca);
    }
    GravaLog(Name + " Inicializado Cappta");
    ResolverEnviosDevidos();  // a confirmation a killed run left due goes again
    VerificarTransacoesPendentesClass(true);
    fInicializado = true;
}

// The slots must be nulled together with the unload. Their addresses belong to the unloaded
// library, and Inicializar would take any non-null slot as still bound.
void TOrviTEFDCappta::DesInicializar() {
    if (fLib) fLib->lib.Unload();
    fLib.reset();
    for (void*& f : fFuncoes) f = nullptr;
    TOrviTEFDClass::DesInicializar();
}

void TOrviTEFDCappta::AtivarGP() { throw EOrviTEFDErro("Cappta não pode ser ativado localmente"); }

// Declared noreturn in the class, which is why the bool methods below can call it and have no
// return statement.
void TOrviTEFDCappta::Indisponivel() const {
    throw EOrviTEFDErro("Transações TEF pelo Gerenciador Padrão Cappta não disponíveis nesta instalação");
}

void TOrviTEFDCappta::ATV() { Indisponivel(); }
bool TOrviTEFDCappta::ADM() { Indisponivel(); }
bool TOrviTEFDCappta::CRT(double, const std::string&, const std::string&, int) { Indisponivel(); }
bool TOrviTEFDCappta::CHQ(double, const std::string&, const std::string&, const std::string&, char,
                          const std::string&, TDateTime, const std::string&, const std::string&, const std::string&,
                          const std::string&, const std::string&, const std::string&, const std::string&,
                          const std::string&) {
    Indisponivel();
}
void TOrviTEFDCappta::CNF(const std::string&, const std::string&, const std::string&, const std::string&) {
    Indisponivel();
}
void TOrviTEFDCappta::NCN(const std::string&, const std::string&, const std::string&, double, const std::string&) {
    Indisponivel();
}
bool TOrviTEFDCappta::CNC(const std::string&, const std::string&, TDateTime, double, const std::string&) {
    Indisponivel();
}
bool TOrviTEFDCappta::PRE(double, const std::string&, int) { Indisponivel(); }
bool TOrviTEFDCappta::CDP(const std::string&, std::string&) { Indisponivel(); }

}  // namespace devices::tef
