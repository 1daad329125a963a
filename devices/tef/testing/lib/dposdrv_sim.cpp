// A DPOSDRV.DLL of our own: the 25 functions under their names. A payment
// writes its receipt to <folder><control>.<terminal> and the logs come
// from MvSimDpos; every call is recorded for MvSimChamadas. A card payment is
// known by its control (the NSU the client confirms with): its approval, its
// confirmation and the undo of an unconfirmed one by FinalizaTransacao are kept
// once each in the payment program's memory (livro_sim.h).
#include "livro_sim.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {
struct TEstado {
    std::string pasta, terminal, log, logEstendido, recibo, chamadas;
    int retorno = 0, confirma = 0;
} g;

std::string T(const char* s) { return s ? s : "(null)"; }
void Registrar(const std::string& l) { g.chamadas += l + "\n"; }

int Pagamento(const char* nome, const char* valor, const char* documento, char* controle) {
    Registrar(std::string(nome) + "|" + T(valor) + "|" + T(documento) + "|" + T(controle));
    if (g.retorno != 0) return g.retorno;
    const std::string arquivo = g.pasta + T(controle) + "." + g.terminal;
    if (std::FILE* f = std::fopen(arquivo.c_str(), "wb")) {
        std::fwrite(g.recibo.data(), 1, g.recibo.size(), f);
        std::fclose(f);
    }
    if (std::string(nome).rfind("TransacaoCartao", 0) == 0) mvsim::Aprovada(T(controle));
    return 0;
}

int Confirma(const char* nome, const char* nsu) {
    Registrar(std::string(nome) + "|" + T(nsu));
    if (g.confirma == 0 && mvsim::Anotado("APROVADA " + T(nsu))) mvsim::Liquidar("CNF", T(nsu));
    return g.confirma;
}
}  // namespace

extern "C" {

void MvSimDpos(const char* pasta, const char* terminal, const char* recibo, const char* log, const char* estendido,
               int retorno, int confirma) {
    g = TEstado();
    g.pasta = T(pasta);
    g.terminal = T(terminal);
    g.recibo = T(recibo);
    g.log = T(log);
    g.logEstendido = T(estendido);
    g.retorno = retorno;
    g.confirma = confirma;
}

int MvSimChamadas(char* destino, int tamanho) {
    if (destino && tamanho > 0) std::snprintf(destino, static_cast<std::size_t>(tamanho), "%s", g.chamadas.c_str());
    return static_cast<int>(g.chamadas.size());
}

int IdentificacaoAutomacaoComercial(const char* nome, const char* versao, const char* tipo) {
    Registrar("IdentificacaoAutomacaoComercial|" + T(nome) + "|" + T(versao) + "|" + T(tipo));
    return 0;
}
int TransacaoResgatePremio(const char* documento, char* controle) { return Pagamento("TransacaoResgatePremio", "", documento, controle); }
int TransacaoRecargaCelular(const char16_t*, const char16_t*, char* controle) {
    return Pagamento("TransacaoRecargaCelular", "", "", controle);
}
int TransacaoCheque(const char* valor, const char* documento, char* controle, const char*, const char*, const char*,
                    const char*) {
    return Pagamento("TransacaoCheque", valor, documento, controle);
}
int TransacaoCartaoCredito(const char* v, const char* d, char* c) { return Pagamento("TransacaoCartaoCredito", v, d, c); }
int TransacaoCartaoDebito(const char* v, const char* d, char* c) { return Pagamento("TransacaoCartaoDebito", v, d, c); }
int TransacaoCartaoVoucher(const char* v, const char* d, char* c) { return Pagamento("TransacaoCartaoVoucher", v, d, c); }
int TransacaoCartaoFrota(const char* v, const char* d, char* c) { return Pagamento("TransacaoCartaoFrota", v, d, c); }
int TransacaoQRCode(const char* v, const char* d, char* c, const char*) { return Pagamento("TransacaoQRCode", v, d, c); }
int ConfirmaCartaoCredito(const char* nsu) { return Confirma("ConfirmaCartaoCredito", nsu); }
int ConfirmaCartaoDebito(const char* nsu) { return Confirma("ConfirmaCartaoDebito", nsu); }
int ConfirmaCartaoVoucher(const char* nsu) { return Confirma("ConfirmaCartaoVoucher", nsu); }
int ConfirmaCartaoFrota(const char* nsu) { return Confirma("ConfirmaCartaoFrota", nsu); }
int ConfirmaCartao(const char* nsu) { return Confirma("ConfirmaCartao", nsu); }
int TransacaoCancelamentoPagamento(char* buffer) {
    Registrar("TransacaoCancelamentoPagamento");
    std::memcpy(buffer, "777777", 6);
    return Pagamento("Cancelamento", "", "", buffer);
}
int TransacaoPreAutorizacaoCartaoCredito() { return 0; }
int TransacaoConsultaParcelas(char*) { Registrar("TransacaoConsultaParcelas"); return 0; }
int TransacaoResumoVendas(char* c) { return Pagamento("TransacaoResumoVendas", "", "", c); }
int TransacaoReimpressaoCupom() { Registrar("TransacaoReimpressaoCupom"); return 0; }
int FinalizaTransacao() {
    Registrar("FinalizaTransacao");
    // Ends the transaction in progress: one left unconfirmed is undone.
    const std::string pendente = mvsim::PendenteSemLiquidacao();
    if (!pendente.empty()) mvsim::Liquidar("NCN", pendente);
    return 0;
}
int ObtemLogUltimaTransacao(char* buffer) {
    const bool estendido = std::strcmp(buffer, "LOGESTENDIDO") == 0;
    Registrar(std::string("ObtemLogUltimaTransacao|") + (estendido ? "LOGESTENDIDO" : ""));
    std::memset(buffer, ' ', 258);
    const std::string& l = estendido ? g.logEstendido : g.log;
    std::memcpy(buffer, l.data(), l.size() < 258 ? l.size() : 258);
    return 0;
}
int InicializaDPOS() { Registrar("InicializaDPOS"); return 0; }
int FinalizaDPOS() { Registrar("FinalizaDPOS"); return 0; }
int TransacaoEspecial(int codigo, char* buffer) {
    Registrar("TransacaoEspecial|" + std::to_string(codigo) + "|" + T(buffer));
    std::memcpy(buffer + 6, "12345678901", 11);
    buffer[17] = '\0';
    return 0;
}
int TransacaoCancelamentoPagamentoCompleta(char*, char*, char* c, const char*, const char*) {
    std::memcpy(c, "88888888", 8);
    return Pagamento("TransacaoCancelamentoPagamentoCompleta", "", "", c);
}

}  // extern "C"
