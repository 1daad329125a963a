#include "devices/tef/testing/simuladortef.h"

#include "devices/tef/clients/clientes.h"
#include "devices/tef/tefarquivo.h"
#include "devices/tef/tefd.h"

#include <platform/sys/datetime.h>
#include <platform/sys/encoding.h>
#include <platform/sys/format.h>
#include <platform/sys/paths.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace devices::tef::testing {

namespace fs = std::filesystem;
namespace sys = platform::sys;

namespace {

std::string Ler(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Written beside its name and renamed, so the client never reads half a file.
void Grava(const std::string& caminho, const TOrviTEFArquivo& arquivo) {
    fs::create_directories(fs::path(caminho).parent_path());
    const std::string tmp = caminho + ".sim";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << sys::Utf8ToCp1252(arquivo.Texto());
    }
    fs::rename(tmp, caminho);
}

std::string Linha40(const std::string& texto) { return "\"" + texto + "\""; }

}  // namespace

TArquivosTEF ArquivosDoCliente(TOrviTEFDTipo tipo) {
    TOrviTEFD tef;
    const TOrviTEFDClass* c = tef.Cliente(tipo);
    if (!c || c->ArqReq().empty()) throw std::invalid_argument("cliente TEF sem troca de arquivos");
    return {sys::MapWindowsPath(c->ArqReq()), sys::MapWindowsPath(c->ArqSTS()), sys::MapWindowsPath(c->ArqResp())};
}

TSimuladorTEF::TSimuladorTEF(TArquivosTEF arquivos, std::function<void(const TTransacao&)> aoAtender)
    : arquivos_(std::move(arquivos)), aoAtender_(std::move(aoAtender)) {
    // NSUs of one run follow the clock, so a restart does not repeat them.
    nsu_ = static_cast<long>(std::time(nullptr) % 900000) + 100000;
    for (const std::string* p : {&arquivos_.Req, &arquivos_.Sts}) fs::create_directories(fs::path(*p).parent_path());
    // Files of a run that ended are no answer to this one.
    std::error_code ec;
    for (const std::string* p : {&arquivos_.Req, &arquivos_.Sts, &arquivos_.Resp}) fs::remove(*p, ec);
    thread_ = std::thread([this] { Rodar(); });
}

TSimuladorTEF::~TSimuladorTEF() { Parar(); }

void TSimuladorTEF::Parar() {
    parar_ = true;
    if (thread_.joinable()) thread_.join();
}

void TSimuladorTEF::Registra(const TTransacao& t) {
    {
        std::lock_guard<std::mutex> l(mutex_);
        transacoes_.push_back(t);
    }
    if (aoAtender_) aoAtender_(t);
}

std::vector<TSimuladorTEF::TTransacao> TSimuladorTEF::Transacoes() const {
    std::lock_guard<std::mutex> l(mutex_);
    return transacoes_;
}

void TSimuladorTEF::Rodar() {
    while (!parar_) {
        std::error_code ec;
        // Taken by a rename, as the client may take back a request not yet taken.
        const std::string tomado = Tomado(arquivos_.Req);
        if (fs::exists(arquivos_.Req, ec) && ::rename(arquivos_.Req.c_str(), tomado.c_str()) == 0) {
            const std::string bytes = Ler(tomado);
            // A request is whole once it ends with its trailer line.
            if (!bytes.empty()) {
                try {
                    Atende(sys::Cp1252ToUtf8(bytes));
                } catch (const std::exception&) {
                    // A request that cannot be answered is left unanswered:
                    // the client's own wait reports it.
                }
            }
            fs::remove(tomado, ec);  // only once answered: see Tomado
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void TSimuladorTEF::Atende(const std::string& texto) {
    TOrviTEFArquivo req;
    req.CarregarTexto(texto);
    const std::string header = req.LeInformacao(0, 0).AsString();
    const std::string id = req.LeInformacao(1, 0).AsString();
    if (header.empty()) return;

    TOrviTEFArquivo sts;
    sts.GravaInformacao(0, 0, header);
    sts.GravaInformacao(1, 0, id);
    sts.GravaInformacao(999, 999, "0");

    TTransacao t;
    t.Header = header;
    t.Documento = req.LeInformacao(2, 0).AsString();
    t.Valor = req.LeInformacao(3, 0).AsFloat();
    if (header == "ATV" || header == "CNF" || header == "NCN") {
        t.NSU = req.LeInformacao(12, 0).AsString();
        t.Finalizacao = req.LeInformacao(27, 0).AsString();
        t.Aprovada = true;
        // Recorded before it is answered: whoever sees the answer finds the record.
        Registra(t);
        Grava(arquivos_.Sts, sts);
        return;
    }
    Grava(arquivos_.Sts, sts);

    TOrviTEFArquivo resp;
    resp.GravaInformacao(0, 0, header);
    resp.GravaInformacao(1, 0, id);
    if (!t.Documento.empty()) resp.GravaInformacao(2, 0, t.Documento);
    const std::string valor = req.LeInformacao(3, 0).AsString();
    if (!valor.empty()) resp.GravaInformacao(3, 0, valor);
    const bool pagamento = header == "CRT" || header == "CHQ" || header == "CNC";
    const double limite = limite_;
    const bool conhecido = pagamento || header == "ADM";
    t.Aprovada = conhecido && !(limite > 0 && t.Valor > limite);
    if (!t.Aprovada) {
        resp.GravaInformacao(9, 0, "5");
        resp.GravaInformacao(30, 0, conhecido ? "TRANSACAO NEGADA" : "OPERACAO NAO SUPORTADA");
    } else {
        resp.GravaInformacao(9, 0, "0");
        const sys::TDateTime agora = sys::Now();
        std::string vias;
        if (pagamento) {
            static thread_local std::mt19937 gerador{std::random_device{}()};
            t.NSU = sys::FormatFloat("000000", static_cast<double>(nsu_++ % 1000000));
            t.Autorizacao = sys::FormatFloat("000000", static_cast<double>(gerador() % 1000000));
            t.Finalizacao = "SIM" + t.NSU;
            resp.GravaInformacao(10, 0, "DEMO");
            if (header == "CRT") resp.GravaInformacao(11, 0, "10");  // credit at sight
            resp.GravaInformacao(12, 0, t.NSU);
            resp.GravaInformacao(13, 0, t.Autorizacao);
            resp.GravaInformacao(22, 0, sys::FormatDateTime("ddmmyyyy", agora));
            resp.GravaInformacao(23, 0, sys::FormatDateTime("hhnnss", agora));
            resp.GravaInformacao(27, 0, t.Finalizacao);
            resp.GravaInformacao(40, 0, header == "CHQ" ? "CHEQUE" : "VISA Crédito");
            const std::string titulo = header == "CNC"   ? "CANCELAMENTO DE VENDA"
                                       : header == "CHQ" ? "CONSULTA DE CHEQUE"
                                                         : "COMPROVANTE DE CREDITO";
            const std::vector<std::string> linhas = {
                "      SIMULADOR DE PAGAMENTOS",
                "     " + titulo,
                "VISA CREDITO A VISTA",
                "CARTAO: ************0001",
                "DATA: " + sys::FormatDateTime("dd/mm/yyyy", agora) + "  HORA: " +
                    sys::FormatDateTime("hh:nn:ss", agora),
                "NSU: " + t.NSU + "    AUT: " + t.Autorizacao,
                "DOC: " + t.Documento,
                "VALOR: R$ " + sys::FormatFloat("0.00", t.Valor),
                "     TRANSACAO APROVADA",
            };
            resp.GravaInformacao(28, 0, std::to_string(linhas.size()));
            // No operator text on an approval: the point of sale keeps such a
            // text on screen for seconds, and the voucher says it already.
            for (std::size_t i = 0; i < linhas.size(); ++i)
                resp.GravaInformacao(29, static_cast<int>(i + 1), Linha40(linhas[i]));
        } else {
            resp.GravaInformacao(30, 0, "OPERACAO CONCLUIDA");
        }
    }
    resp.GravaInformacao(999, 999, "0");
    Registra(t);
    Grava(arquivos_.Resp, resp);
}

}  // namespace devices::tef::testing
