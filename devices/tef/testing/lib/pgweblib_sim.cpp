// A PayGo Web library of our own: the functions of the binding under their
// names, with the library's records and buffers, answering from a script the
// test sets through MvPGWebRoteiro. Built three times: whole, without its
// optional functions (MV_SIM_SEM_OPCIONAIS) and without PW_iIdleProc
// (MV_SIM_SEM_OCIOSO), as other library versions come.
//
// Script lines (MvPGWebRoteiro, "\n" between lines):
//   init <ret>                 PW_iInit (0)
//   versao <text>              PWINFO_RESULTMSG of a version transaction (0004.0000.0090.0001)
//   nova <ret>                 PW_iNewTransac of other operations (0)
//   resultado <code>=<value>   a transaction datum PW_iGetResult returns ("\n" in it is a line feed)
//   pedido <id> <kind> [k=v;...]  a data request for the next "exec -2497"; keys: prompt, min, max,
//                              vmin, vmax, oculto, val, nulo, inicial, atalho, msgval, msgconf, maior,
//                              menor, vencimento, entrada, item, capturas, previa, tipos, omite,
//                              opcoes (a|b|c), valores (1|2|3), mascara
//   exec <ret>                 one PW_iExecTransac result (after the last: 0)
//   evento <ret> [text]        one PW_iPPEventLoop result (after the last: 0)
//   pinpad <ret>               what the pin-pad operations return when started (0)
//   confirmacao <ret>          PW_iConfirmation (0)
//   dado <text>                what PW_iPPGetUserData reads
// Every call is recorded; MvPGWebChamadas copies the record ("name|args" lines).
// A transaction is known by its references (PWINFO_AUTLOCREF 68 and
// PWINFO_AUTEXTREF 69): a sale (33) ending 0 with them approves it, and
// PW_iConfirmation settles it once (livro_sim.h). As the real library does,
// an approval left unsettled (the point of sale died) is reported by the next
// sale's first PW_iExecTransac: PWRET_FROMHOSTPENDTRN with its references.
#include "livro_sim.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "devices/tef/clients/pgweb.h"

namespace {

using devices::tef::TPW_GetData;

struct TExec {
    int ret = 0;
    std::vector<TPW_GetData> pedidos;
};

struct TEstado {
    int init = 0, nova = 0, pinpad = 0, confirmacao = 0;
    std::string versao = "0004.0000.0090.0001", dado;
    std::map<int, std::string> resultados, parametros;
    std::vector<TPW_GetData> lote;
    std::deque<TExec> execs;
    std::deque<std::pair<int, std::string>> eventos;
    int operacao = -1;
    bool pendenteVisto = false;
    std::string chamadas;
} g;

void Registrar(const std::string& linha) { g.chamadas += linha + "\n"; }
std::string Texto(const char* s) { return s ? s : "(null)"; }

template <std::size_t N>
void Copiar(char (&destino)[N], const std::string& texto) {
    std::memset(destino, 0, N);
    std::memcpy(destino, texto.data(), texto.size() < N - 1 ? texto.size() : N - 1);
}

std::string Linhas(std::string v) {
    for (std::size_t p; (p = v.find("\\n")) != std::string::npos;) v.replace(p, 2, "\n");
    return v;
}

std::vector<std::string> Dividir(const std::string& s, char sep) {
    std::vector<std::string> r;
    std::string parte;
    std::istringstream in(s);
    while (std::getline(in, parte, sep)) r.push_back(parte);
    return r;
}

TPW_GetData Pedido(int id, int tipo, const std::string& campos) {
    TPW_GetData d;
    std::memset(&d, 0, sizeof d);
    d.wIdentificador = static_cast<std::uint16_t>(id);
    d.bTipoDeDado = static_cast<std::uint8_t>(tipo);
    d.bCapturarDataVencCartao = 1;
    for (const std::string& par : Dividir(campos, ';')) {
        const std::size_t igual = par.find('=');
        if (igual == std::string::npos) continue;
        const std::string k = par.substr(0, igual), v = par.substr(igual + 1);
        const auto n = [&] { return static_cast<std::uint8_t>(std::atoi(v.c_str())); };
        if (k == "prompt") Copiar(d.szPrompt, v);
        else if (k == "mascara") Copiar(d.szMascaraDeCaptura, v);
        else if (k == "min") d.bTamanhoMinimo = n();
        else if (k == "max") d.bTamanhoMaximo = n();
        else if (k == "vmin") d.ulValorMinimo = static_cast<std::uint32_t>(std::atol(v.c_str()));
        else if (k == "vmax") d.ulValorMaximo = static_cast<std::uint32_t>(std::atol(v.c_str()));
        else if (k == "oculto") d.bOcultarDadosDigitados = n();
        else if (k == "val") d.bValidacaoDado = n();
        else if (k == "nulo") d.bAceitaNulo = n();
        else if (k == "inicial") Copiar(d.szValorInicial, v);
        else if (k == "atalho") d.bTeclasDeAtalho = n();
        else if (k == "msgval") Copiar(d.szMsgValidacao, v);
        else if (k == "msgconf") Copiar(d.szMsgConfirmacao, v);
        else if (k == "maior") Copiar(d.szMsgDadoMaior, v);
        else if (k == "menor") Copiar(d.szMsgDadoMenor, v);
        else if (k == "vencimento") d.bCapturarDataVencCartao = n();
        else if (k == "entrada") d.ulTipoEntradaCartao = static_cast<std::uint32_t>(std::atol(v.c_str()));
        else if (k == "item") d.bItemInicial = n();
        else if (k == "capturas") d.bNumeroCapturas = n();
        else if (k == "previa") Copiar(d.szMsgPrevia, v);
        else if (k == "tipos") d.bTiposEntradaPermitidos = n();
        else if (k == "omite") d.bOmiteMsgAlerta = n();
        else if (k == "opcoes") {
            const auto ops = Dividir(v, '|');
            d.bNumOpcoesMenu = static_cast<std::uint8_t>(ops.size());
            for (std::size_t i = 0; i < ops.size() && i < 40; ++i) Copiar(d.vszTextoMenu[i], ops[i]);
        } else if (k == "valores") {
            const auto vs = Dividir(v, '|');
            for (std::size_t i = 0; i < vs.size() && i < 40; ++i) Copiar(d.vszValorMenu[i], vs[i]);
        }
    }
    return d;
}

std::int16_t Ret(int r) { return static_cast<std::int16_t>(r); }

}  // namespace

extern "C" {

void MvPGWebRoteiro(const char* roteiro) {
    g = TEstado();
    std::istringstream in(roteiro ? roteiro : "");
    std::string linha;
    while (std::getline(in, linha)) {
        std::istringstream l(linha);
        std::string chave;
        l >> chave;
        std::string resto;
        std::getline(l >> std::ws, resto);
        if (chave == "init") g.init = std::atoi(resto.c_str());
        else if (chave == "versao") g.versao = resto;
        else if (chave == "nova") g.nova = std::atoi(resto.c_str());
        else if (chave == "pinpad") g.pinpad = std::atoi(resto.c_str());
        else if (chave == "confirmacao") g.confirmacao = std::atoi(resto.c_str());
        else if (chave == "dado") g.dado = resto;
        else if (chave == "resultado") {
            const std::size_t igual = resto.find('=');
            g.resultados[std::atoi(resto.substr(0, igual).c_str())] = Linhas(resto.substr(igual + 1));
        } else if (chave == "pedido") {
            std::istringstream p(resto);
            int id = 0, tipo = 0;
            p >> id >> tipo;
            std::string campos;
            std::getline(p >> std::ws, campos);
            g.lote.push_back(Pedido(id, tipo, campos));
        } else if (chave == "exec") {
            TExec e;
            e.ret = std::atoi(resto.c_str());
            e.pedidos.swap(g.lote);
            g.execs.push_back(e);
        } else if (chave == "evento") {
            std::istringstream p(resto);
            int r = 0;
            p >> r;
            std::string t;
            std::getline(p >> std::ws, t);
            g.eventos.emplace_back(r, t);
        }
    }
}

int MvPGWebChamadas(char* destino, int tamanho) {
    const int n = static_cast<int>(g.chamadas.size());
    if (destino && tamanho > 0) {
        const int c = n < tamanho - 1 ? n : tamanho - 1;
        std::memcpy(destino, g.chamadas.data(), static_cast<std::size_t>(c));
        destino[c] = '\0';
    }
    return n;
}

std::int16_t PW_iInit(const char* pasta) {
    Registrar("PW_iInit|" + Texto(pasta));
    return Ret(g.init);
}

std::int16_t PW_iNewTransac(std::uint8_t oper) {
    Registrar("PW_iNewTransac|" + std::to_string(oper));
    g.operacao = oper;
    g.pendenteVisto = false;
    g.parametros.clear();
    return Ret(oper == 252 ? 0 : g.nova);
}

std::int16_t PW_iAddParam(std::uint16_t info, const char* valor) {
    Registrar("PW_iAddParam|" + std::to_string(info) + "=" + Texto(valor));
    g.parametros[info] = Texto(valor);
    return 0;
}

std::int16_t PW_iGetResult(std::uint16_t info, char* buffer, std::uint32_t tamanho) {
    std::string v;
    bool tem = false;
    if (g.operacao == 252 && info == 66) {
        v = g.versao;
        tem = true;
    } else if (auto it = g.resultados.find(info); it != g.resultados.end()) {
        v = it->second;
        tem = true;
    } else if (auto p = g.parametros.find(info); p != g.parametros.end() && g.operacao != 252) {
        v = p->second;
        tem = true;
    }
    if (!tem) return Ret(-2496);  // PWRET_NODATA
    if (v.size() + 1 > tamanho) return Ret(-2492);
    std::memcpy(buffer, v.c_str(), v.size() + 1);
    return 0;
}

std::int16_t PW_iExecTransac(TPW_GetData* dados, std::int16_t* quantidade) {
    Registrar("PW_iExecTransac|" + std::to_string(*quantidade));
    if (g.operacao == 252 || g.execs.empty()) {
        *quantidade = 0;
        return 0;
    }
    if (g.operacao == 33 && !g.pendenteVisto) {
        g.pendenteVisto = true;
        const std::string chave = mvsim::PendenteSemLiquidacao();
        if (!chave.empty()) {
            const std::size_t barra = chave.find('|');
            g.resultados[32520] = chave.substr(0, barra);
            g.resultados[32521] = chave.substr(barra + 1);
            g.resultados[32519] = "77";
            g.resultados[32518] = "LOJA01";
            g.resultados[32517] = "REDE TESTE";
            *quantidade = 0;
            return Ret(-2599);
        }
    }
    TExec e = g.execs.front();
    g.execs.pop_front();
    if (e.ret == 0 && e.pedidos.empty() && g.execs.empty() && g.operacao == 33) {
        const auto loc = g.resultados.find(68), ext = g.resultados.find(69);
        if (loc != g.resultados.end() && ext != g.resultados.end()) mvsim::Aprovada(loc->second + "|" + ext->second);
    }
    *quantidade = static_cast<std::int16_t>(e.pedidos.size());
    for (std::size_t i = 0; i < e.pedidos.size(); ++i) dados[i] = e.pedidos[i];
    return Ret(e.ret);
}

std::int16_t PW_iConfirmation(std::uint32_t status, const char* req, const char* loc, const char* ext,
                              const char* virt, const char* auth) {
    Registrar("PW_iConfirmation|" + std::to_string(status) + "|" + Texto(req) + "|" + Texto(loc) + "|" + Texto(ext) +
              "|" + Texto(virt) + "|" + Texto(auth));
    if (g.confirmacao == 0)
        mvsim::Liquidar((status & 0xFF) == 0x21 ? "CNF" : "NCN", Texto(loc) + "|" + Texto(ext));
    return Ret(g.confirmacao);
}

#ifndef MV_SIM_SEM_OCIOSO
std::int16_t PW_iIdleProc() {
    Registrar("PW_iIdleProc|");
    return 0;
}
#endif

std::int16_t PW_iGetOperations() { return 0; }
std::int16_t PW_iPPWaitEvent() { return 0; }
std::int16_t PW_iTransactionInquiry() { return 0; }

std::int16_t PW_iPPEventLoop(char* buffer, std::uint32_t tamanho) {
    if (g.eventos.empty()) {
        Registrar("PW_iPPEventLoop|0");
        return 0;
    }
    const auto [r, t] = g.eventos.front();
    g.eventos.pop_front();
    Registrar("PW_iPPEventLoop|" + std::to_string(r));
    std::snprintf(buffer, tamanho, "%s", t.c_str());
    return Ret(r);
}

std::int16_t PW_iPPAbort() {
    Registrar("PW_iPPAbort|");
    return 0;
}

#define MV_PINPAD(nome)                                   \
    std::int16_t nome(std::uint16_t indice) {             \
        Registrar(#nome "|" + std::to_string(indice));    \
        return Ret(g.pinpad);                             \
    }
MV_PINPAD(PW_iPPGetCard)
MV_PINPAD(PW_iPPGetPIN)
MV_PINPAD(PW_iPPGetData)
MV_PINPAD(PW_iPPGoOnChip)
MV_PINPAD(PW_iPPFinishChip)
MV_PINPAD(PW_iPPConfirmData)
MV_PINPAD(PW_iPPGenericCMD)

std::int16_t PW_iPPRemoveCard() {
    Registrar("PW_iPPRemoveCard|");
    return Ret(g.pinpad);
}

std::int16_t PW_iPPDisplay(const char* mensagem) {
    Registrar("PW_iPPDisplay|" + Texto(mensagem));
    return 0;
}

std::int16_t PW_iPPGetUserData(std::uint16_t id, std::uint8_t minimo, std::uint8_t maximo, std::int16_t segundos,
                               char* buffer) {
    Registrar("PW_iPPGetUserData|" + std::to_string(id) + "|" + std::to_string(minimo) + "|" +
              std::to_string(maximo) + "|" + std::to_string(segundos));
    std::memcpy(buffer, g.dado.c_str(), g.dado.size() + 1);
    return 0;
}

#ifndef MV_SIM_SEM_OPCIONAIS
MV_PINPAD(PW_iPPDataConfirmation)
MV_PINPAD(PW_iPPTestKey)

std::int16_t PW_iPPCommTest(char* buffer, std::uint32_t, std::uint8_t* porta) {
    Registrar("PW_iPPCommTest|");
    buffer[0] = '\0';
    *porta = 3;
    return 0;
}

void PW_End() { Registrar("PW_End|"); }

std::int16_t PW_iPPSetIdleImage(const char* mensagem, const char* imagem) {
    Registrar("PW_iPPSetIdleImage|" + Texto(mensagem) + "|" + Texto(imagem));
    return 0;
}

std::int16_t PW_iPPEndDisplayImage() {
    Registrar("PW_iPPEndDisplayImage|");
    return 0;
}

// Two sale operations of two networks.
std::int16_t PW_iGetOperationsEx(std::uint8_t tipo, devices::tef::TPW_OperationsExA* lista, std::int16_t* quantidade,
                                 std::int16_t tamanho) {
    Registrar("PW_iGetOperationsEx|" + std::to_string(tipo) + "|" + std::to_string(*quantidade) + "|" +
              std::to_string(tamanho));
    const char* nomes[2][3] = {{"CREDITO", "REDE A", "1"}, {"DEBITO", "REDE B", "2"}};
    for (int i = 0; i < 2; ++i) {
        std::memset(&lista[i], 0, sizeof lista[i]);
        lista[i].bOperType = tipo;
        Copiar(lista[i].szOperName, nomes[i][0]);
        Copiar(lista[i].szAuthSyst, nomes[i][1]);
        Copiar(lista[i].szValue, nomes[i][2]);
        lista[i].fAuthPreferential = i == 0;
    }
    *quantidade = 2;
    return 0;
}

std::int16_t PW_iSetEnvironment(std::int16_t ambiente) {
    Registrar("PW_iSetEnvironment|" + std::to_string(ambiente));
    return 0;
}
#endif

}  // extern "C"
