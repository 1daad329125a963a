// A CliSiTef library of our own: the functions of the binding under their
// names, with the library's buffers, answering from a script the test sets
// through MvSimRoteiro. Built twice: with KeepAlivePinPad (MV_SIM_KEEPALIVE)
// and without it, as older libraries come.
//
// Script lines (set with MvSimRoteiro, "\n" between lines):
//   configura <status>                  status of ConfiguraIntSiTefInterativoEx
//   inicia <status>                     status of IniciaFuncaoSiTefInterativo
//   passo <comando> <campo> <min> <max> <dados...>   one ContinuaFuncao step (status 10000;
//                                       \\n in the data is a line feed)
//   fim <status>                        what ContinuaFuncao returns after the steps
//   pendentes <n>                       ObtemQuantidadeTransacoesPendentes
//   pinpad <resultado...>               the 23-byte result of ObtemDadoPinPadDiretoEx
//   digitos <texto>                     LeDigitoPinPad
// Every call is recorded; MvSimChamadas copies the record ("name|args" lines).
// A transaction is known by its fiscal document (the coupon): the steps
// ending with status 0 after an NSU (field 134) approve it, and
// FinalizaFuncaoSiTefInterativo settles it once (livro_sim.h).
#include "livro_sim.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <sstream>
#include <string>

namespace {

struct TPasso {
    int comando = 0, campo = 0, minimo = 0, maximo = 0;
    std::string dados;
};

struct TEstado {
    int configura = 0, inicia = 10000, fim = 0, pendentes = 0;
    std::deque<TPasso> passos;
    std::string pinpad, digitos, chamadas;
    std::string cupom;  // of the transaction in progress
    bool nsu = false;
} g;

void Registrar(const std::string& linha) { g.chamadas += linha + "\n"; }

std::string Texto(const char* s) { return s ? s : "(null)"; }

void Copiar(char* destino, const std::string& texto, std::size_t tamanho, char preencher) {
    std::memset(destino, preencher, tamanho);
    std::memcpy(destino, texto.data(), texto.size() < tamanho ? texto.size() : tamanho);
}

}  // namespace

extern "C" {

void MvSimRoteiro(const char* roteiro) {
    g = TEstado();
    std::istringstream in(roteiro ? roteiro : "");
    std::string linha;
    while (std::getline(in, linha)) {
        std::istringstream l(linha);
        std::string chave;
        l >> chave;
        std::string resto;
        if (chave == "configura") l >> g.configura;
        else if (chave == "inicia") l >> g.inicia;
        else if (chave == "fim") l >> g.fim;
        else if (chave == "pendentes") l >> g.pendentes;
        else if (chave == "passo") {
            TPasso p;
            l >> p.comando >> p.campo >> p.minimo >> p.maximo;
            std::getline(l, resto);
            if (!resto.empty() && resto[0] == ' ') resto.erase(0, 1);
            // "\\n" in the script is a line feed of the data (receipts).
            for (std::size_t i; (i = resto.find("\\n")) != std::string::npos;) resto.replace(i, 2, "\n");
            p.dados = resto;
            g.passos.push_back(p);
        } else if (chave == "pinpad" || chave == "digitos") {
            std::getline(l, resto);
            if (!resto.empty() && resto[0] == ' ') resto.erase(0, 1);
            (chave == "pinpad" ? g.pinpad : g.digitos) = resto;
        }
    }
}

int MvSimChamadas(char* destino, int tamanho) {
    const int n = static_cast<int>(g.chamadas.size());
    if (destino && tamanho > 0) {
        std::snprintf(destino, static_cast<std::size_t>(tamanho), "%s", g.chamadas.c_str());
    }
    return n;
}

int ConfiguraIntSiTefInterativoEx(const char* ip, const char* loja, const char* terminal, short resultado,
                                  const char* adicionais) {
    Registrar("ConfiguraIntSiTefInterativoEx|" + Texto(ip) + "|" + Texto(loja) + "|" + Texto(terminal) + "|" +
              std::to_string(resultado) + "|" + Texto(adicionais));
    return g.configura;
}

int IniciaFuncaoSiTefInterativo(int funcao, const char* valor, const char* cupom, const char* data, const char* hora,
                                const char* operador, const char* restricoes) {
    Registrar("IniciaFuncaoSiTefInterativo|" + std::to_string(funcao) + "|" + Texto(valor) + "|" + Texto(cupom) +
              "|" + Texto(data) + "|" + Texto(hora) + "|" + Texto(operador) + "|" + Texto(restricoes));
    g.cupom = Texto(cupom);
    g.nsu = false;
    return g.inicia;
}

int ContinuaFuncaoSiTefInterativo(int* comando, int* campo, short* minimo, short* maximo, char* buffer,
                                  int tamanho, int continua) {
    Registrar("ContinuaFuncaoSiTefInterativo|" + std::string(buffer ? buffer : "") + "|" + std::to_string(tamanho) +
              "|" + std::to_string(continua));
    if (g.passos.empty() || continua == -1) {
        if (buffer && tamanho > 0) buffer[0] = '\0';
        if (continua != -1 && g.fim == 0 && g.nsu) mvsim::Aprovada(g.cupom);
        g.nsu = false;
        return continua == -1 ? -2 : g.fim;
    }
    const TPasso p = g.passos.front();
    g.passos.pop_front();
    if (p.comando == 0 && p.campo == 134) g.nsu = true;
    *comando = p.comando;
    *campo = p.campo;
    *minimo = static_cast<short>(p.minimo);
    *maximo = static_cast<short>(p.maximo);
    std::snprintf(buffer, static_cast<std::size_t>(tamanho), "%s", p.dados.c_str());
    return 10000;
}

void FinalizaFuncaoSiTefInterativo(short confirma, const char* cupom, const char* data, const char* hora,
                                   const char* adicionais) {
    Registrar("FinalizaFuncaoSiTefInterativo|" + std::to_string(confirma) + "|" + Texto(cupom) + "|" + Texto(data) +
              "|" + Texto(hora) + "|" + Texto(adicionais));
    mvsim::Liquidar(confirma ? "CNF" : "NCN", Texto(cupom));
}

int EscreveMensagemPermanentePinPad(const char* texto) {
    Registrar("EscreveMensagemPermanentePinPad|" + Texto(texto));
    return 0;
}

int EscreveMensagemPinPad(const char* texto) {
    Registrar("EscreveMensagemPinPad|" + Texto(texto));
    return 0;
}

int ObtemQuantidadeTransacoesPendentes(const char* data, const char* cupom) {
    Registrar("ObtemQuantidadeTransacoesPendentes|" + Texto(data) + "|" + Texto(cupom));
    return g.pendentes;
}

int ValidaCampoCodigoEmBarras(const char* dados, short* tipo) {
    Registrar("ValidaCampoCodigoEmBarras|" + Texto(dados));
    *tipo = 1;
    return 0;
}

int EnviaRecebeSiTefDireto(short rede, short funcao, short offset, const char* tx, short tamTx, char* rx, short tamRx,
                           short* codigo, short espera, const char* cupom, const char* data, const char* hora,
                           const char* operador, short confirmar) {
    Registrar("EnviaRecebeSiTefDireto|" + std::to_string(rede) + "|" + std::to_string(funcao) + "|" +
              std::to_string(offset) + "|" + Texto(tx) + "|" + std::to_string(tamTx) + "|" + std::to_string(tamRx) +
              "|" + std::to_string(espera) + "|" + Texto(cupom) + "|" + Texto(data) + "|" + Texto(hora) + "|" +
              Texto(operador) + "|" + std::to_string(confirmar));
    const std::string resposta = "ECO " + Texto(tx) + "   ";
    Copiar(rx, resposta, resposta.size(), ' ');
    *codigo = 0;
    return static_cast<int>(resposta.size());
}

int VerificaPresencaPinPad() {
    Registrar("VerificaPresencaPinPad");
    return 1;
}

#ifdef MV_SIM_KEEPALIVE
int KeepAlivePinPad() {
    Registrar("KeepAlivePinPad");
    return 1;
}
#endif

int ObtemVersao(char* versao, char* versaoI) {
    Registrar("ObtemVersao");
    Copiar(versao, "7.0.117.3", 64, ' ');
    Copiar(versaoI, "7.0.117.3i", 64, ' ');
    return 0;
}

int ObtemDadoPinPadDiretoEx(const char* chave, const char* ident, const char* entrada, char* saida) {
    Registrar("ObtemDadoPinPadDiretoEx|" + Texto(chave) + "|" + Texto(ident) + "|" + Texto(entrada));
    if (g.pinpad.empty()) return -1;
    Copiar(saida, g.pinpad, 23, ' ');
    return 0;
}

int LeDigitoPinPad(const char* mensagem, char* digitos) {
    Registrar("LeDigitoPinPad|" + Texto(mensagem));
    Copiar(digitos, g.digitos, 6, ' ');
    return 0;
}

int LeSimNaoPinPad(const char* mensagem) {
    Registrar("LeSimNaoPinPad|" + Texto(mensagem));
    return 1;
}

int ObtemInformacoesPinPad(char* info) {
    Registrar("ObtemInformacoesPinPad");
    Copiar(info, "SIMULADOR PINPAD", 1025, ' ');
    return 0;
}

}  // extern "C"
