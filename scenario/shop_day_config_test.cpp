// The configuration tool on a fresh demo station, started as scripts/demo
// starts it.

#include "scenario/harness.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <mutex>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <platform/device/ptypeer.h>
#include <platform/device/transcript.h>

namespace scenario {
namespace {

// Steps the tree cannot pass yet, each with what was seen; none at present.
const std::map<std::string, std::string> kAindaNaoConfig = {};

// ---- configuration tool (MVVelkastoConfigNew) ----
// From the password page to the printer page of register `caixa`: the
// administrator's password, this machine's server, the first company.
void AteAPaginaDaImpressora(Steps& steps, std::unique_ptr<Program>& cfg, const std::string& caixa) {
    steps.Run("configurador: senha de admin e servidor", [&] {
        ConfiguradorConectado(*cfg);
        cfg->Shot("configurador-02");
    });
    steps.Run("configurador: caixa " + caixa + " da empresa", [&] {
        ConfiguradorCaixa(*cfg, caixa);
        Espera(*cfg, "Selecione a Marca da Impressora :", "the printer page");
    });
}

// The administrator's password of the station's settings, the server's
// database and its companies, then SIGTERM as its own exit.
TEST_F(ShopDay, FerramentaDeConfiguracao) {
    Station& st = *station_;
    std::unique_ptr<Program> cfg;
    Steps steps(kAindaNaoConfig, {&cfg});
    steps.Run("configurador: abre na página da senha", [&] {
        cfg = std::make_unique<Program>(st, "MVVelkastoConfigNew");
        Espera(*cfg, R"(window Configurador MVPDV \| [^\n]*TfrmPrincipal[^\n]*\[active\])", "the tool's window");
        cfg->Shot("configurador-01");
    });
    AteAPaginaDaImpressora(steps, cfg, "7");
    steps.Run("configurador: a impressora virtual da estação", [&] {
        cfg->Click("edtMarcas");
        cfg->Keys("{Down}{Down}{Enter}");
        Espera(*cfg, "ComboBox edtMarcas: ECF VIRTUAL", "the virtual printer chosen");
        cfg->Click("edtModelo");
        cfg->Keys("{Down}{Enter}");
        cfg->Click("btnConfig");
        Espera(*cfg, "Button sSpeedButton4: Concluir", "the page of the options");
        cfg->Shot("configurador-03");
    });
    steps.Run("configurador: concluir grava os arquivos", [&] {
        cfg->Click("sSpeedButton4");
        const std::string caixas = Junta(MensagensCom(*cfg, "Arquivo Gravado com Sucesso em:"));
        Expect(caixas.find("Arquivo Gravado com Sucesso em:") != std::string::npos, "the end message:\n" + caixas);
        Espera(*cfg, "Label: Senha de Admin :", "page 0 again");
        Expect(!ReadFile(st.Home() + "MVPDvGen.txt").empty(), "MVPDvGen.txt written");
    });
    steps.Run("configurador: SIGTERM fecha como a saída própria", [&] {
        Expect(cfg->Stop(), "the tool ended on SIGTERM");
        const std::string como = cfg->Ending();
        Expect(como.find("exited with status 0") != std::string::npos, "the tool's end:\n" + como);
    });
    // The database is the station's embedded file: read once the tool has let it go.
    steps.Run("configurador: caixa e índices gravados", [&] {
        const Rows c = Sql(st, "SELECT DESC_CAI FROM CAIXA WHERE COD_CAI = 7");
        Expect(!c.empty() && c[0][0] == "CAIXA 007", "the register's row CAIXA 007");
        const Rows i = Sql(st, "SELECT COUNT(*) FROM INDICE_ECF WHERE COD_CAI = 7 AND INDICE_ECF = '18T'");
        Expect(!i.empty() && i[0][0] == "1", "the printer's 18 % T indexed for register 7");
    });
}
// ---- a fiscal printer on the station's serial port ----
// Bytes in the transcripts' notation.
std::string Bytes(std::string_view nota) { return platform::device::NotationToBytes(nota); }

// A printer of the first maker's fiscal protocol on a pseudo-terminal, answering
// each read it knows as the maker's printer does and taking every printing
// command with no data; a read it does not know is kept, unanswered, for the
// step to name.
class ImpressoraNaPorta {
public:
    ImpressoraNaPorta() : peer_(std::make_shared<platform::device::TSimulatedPeer>()) {
        for (auto& [tx, rx] : Respostas()) respostas_[tx] = rx;
        peer_->SetResponder([this](std::string_view b) -> std::string {
            std::lock_guard<std::mutex> l(m_);
            recebido_ += std::string(b);
            // STX, the length (low byte first), then that many bytes: the command and its sum.
            if (recebido_.size() < 3) return "";
            const std::size_t tamanho = 3 + static_cast<unsigned char>(recebido_[1]) + 256u * static_cast<unsigned char>(recebido_[2]);
            if (recebido_[0] != '\x02' || recebido_.size() > tamanho) {
                desconhecidos_.push_back(platform::device::BytesToNotation(recebido_));
                recebido_.clear();
                return "";
            }
            if (recebido_.size() < tamanho) return "";
            const std::string cmd = std::move(recebido_);
            recebido_.clear();
            if (auto r = respostas_.find(cmd); r != respostas_.end()) {
                respondidos_.push_back(cmd);
                return r->second;
            }
            // Reads answer data this printer does not know; any other command is taken, with no data.
            if (cmd.size() > 4 && (cmd[4] == '#' || cmd[4] == '\x1A' || cmd[4] == '\x1E' || cmd[4] == '\x1D')) {
                desconhecidos_.push_back(platform::device::BytesToNotation(cmd));
                return "";
            }
            aceitos_.push_back(cmd);
            return Bytes("06 00 00 00 00");
        });
        Subtotal(0);
        pty_ = std::make_unique<platform::device::TPtyPeer>(peer_);
    }
    const std::string& Porta() const { return pty_->SlavePath(); }
    // The open coupon's subtotal the printer answers, in cents.
    void Subtotal(long long centavos) {
        std::string bcd;
        for (int i = 0; i < 7; ++i, centavos /= 100) bcd.insert(bcd.begin(), static_cast<char>((centavos % 100 / 10) << 4 | centavos % 10));
        std::lock_guard<std::mutex> l(m_);
        respostas_[Bytes(R"(02 04 00 1C 1D "9" 00)")] = "\x06" + bcd + std::string(4, '\0');
    }
    // The day the printer's documents belong to (register 27, BCD ddmmyy).
    void DataMovimento(int dia, int mes, int ano) {
        auto bcd = [](int v) { return static_cast<char>((v / 10 % 10) << 4 | v % 10); };
        std::lock_guard<std::mutex> l(m_);
        respostas_[Bytes(R"(02 05 00 1C "#" 1B "Z" 00)")] = std::string{'\x06', bcd(dia), bcd(mes), bcd(ano % 100)} + std::string(4, '\0');
    }
    // The commands taken without data (printing, documents), as sent.
    std::vector<std::string> Aceitos() {
        std::lock_guard<std::mutex> l(m_);
        return aceitos_;
    }
    // How many times a command the printer answers from its table came.
    int Vezes(const std::string& cmd) {
        std::lock_guard<std::mutex> l(m_);
        return static_cast<int>(std::count(respondidos_.begin(), respondidos_.end(), cmd));
    }
    std::string Desconhecidos() {
        std::lock_guard<std::mutex> l(m_);
        std::string t;
        for (const auto& d : desconhecidos_) t += "TX " + d + "\n";
        return t;
    }

private:
    // The printer: serial BE091010100011200017, rates 18 % and 7 %, DINHEIRO and CARTAO
    // (CARTAO with linked receipts), every counter and total zero.
    static std::vector<std::pair<std::string, std::string>> Respostas() {
        const std::vector<std::pair<const char*, const char*>> curtas = {
            {R"(02 04 00 1C 13 "/" 00)", R"(06 00 00 00 00)"},
            {R"(02 04 00 1C 06 22 00)", R"(06 00 00 00 00)"},  // the X reading that opens the day
            {R"(02 04 00 1C 1E ":" 00)", R"(06 00 01 23 00 00 00 00)"},  // COO 000123
            {R"(02 05 00 1C "#)h" 00)", R"(06 01 03 00 00 00 00 00)"},
            {R"(02 05 00 1C "#<{" 00)", R"(06 "BEMATECH       MP-4200 TH FI II           " 00 00 00 00)"},
            {R"(02 05 00 1C "#" 0B "J" 00)", R"(06 00 01 00 00 00 00)"},
            {R"(02 05 00 1C "#(g" 00)", R"(06 "BE091010100011200017" 00 00 00 00)"},
            {R"(02 05 00 1C "#" 11 "P" 00)", R"(06 00 00 00 00 00)"},
            {R"(02 05 00 1C "#A" 80 00)", R"(06 00 00 00 00 00)"},
            {R"(02 05 00 1C "#" 1B "Z" 00)", R"(06 00 00 00 00 00 00 00)"},
            {R"(02 05 00 1C "#" 1D "\" 00)", R"(06 00 00 00 00 00 00)"},
            // Counters, identification and totals: grand total 12.345.678,90, CNPJ 12.345.678/0001-95.
            {R"(02 05 00 1C "#7v" 00)", R"(06 00 00 "B" 00 00 00 00)"},
            {R"(02 05 00 1C "#6u" 00)", R"(06 00 00 00 01 00 "?" 00)"},
            {R"(02 05 00 1C "#4s" 00)", R"(06 00 07 00 00 00 00)"},
            {R"(02 05 00 1C "#:y" 00)", R"(06 "BE091010100011200017" 00 00 00 00)"},
            {R"(02 05 00 1C "#*i" 00)", R"(06 "12.345.678/0001-95  " 00 00 00 00)"},
            {R"(02 05 00 1C "#;z" 00)", R"(06 01 "#" 00 00 00 00)"},
            {R"(02 05 00 1C "#" 1E "]" 00)", R"(06 00 00 00 00 00 12 "4" 00 00 00 00)"},
            {R"(02 05 00 1C "#" 03 "B" 00)", R"(06 00 00 00 00 12 "4Vx" 90 00 00 00 00)"},
            {R"(02 05 00 1C ">0" 8A 00)", R"(06 " " 00 00 00 00)"},
            {R"(02 05 00 1C "#L" 8B 00)", R"(06 10 00 00 00 00)"},
            {R"(02 05 00 1C "#" 07 "F" 00)", R"(06 00 00 09 00 00 00 00)"},
        };
        std::vector<std::pair<std::string, std::string>> r;
        for (const auto& [tx, rx] : curtas) r.emplace_back(Bytes(tx), Bytes(rx));
        // Register n's read, its data and the four status bytes.
        auto registro = [&r](int n, const std::string& dados) {
            const int soma = 0x1C + '#' + n;
            r.emplace_back(Bytes("02 05 00 1C 23") + static_cast<char>(n) + static_cast<char>(soma & 0xFF) +
                               static_cast<char>(soma >> 8),
                           "\x06" + dados + std::string(4, '\0'));
        };
        registro(10, Bytes("00 01"));             // CRO 1
        registro(14, Bytes("00 01"));             // ECF 001
        registro(43, "123.456.789.012     ");     // IE
        registro(9, Bytes("00 00"));              // CRZ 0
        registro(23, std::string(6, '\0'));       // no reduction yet
        registro(22, std::string(7, '\0'));       // the day's gross sale
        // The program's identification line, blank on a station without its own.
        r.emplace_back(Bytes("02 \"Y\" 00 1C \">@\"") + std::string(84, ' ') + Bytes("1A 0B"), Bytes("06 00 00 00 00"));
        // The fiscal memory of reduction 0, read by the serial port: the basic software's version and date.
        r.emplace_back(Bytes(R"(02 11 00 1C 08 "000000000000R" B6 02)"),
                       Bytes("06 00 00 00 00") + "MEMORIA FISCAL\r\nSOFTWARE BASICO\r\n01.00.00 01/06/2025 10:00:00\r\n\x03");
        registro(40, "BE091010100011200017");     // serial (MFD)
        registro(44, std::string(20, ' '));       // IM
        registro(58, "BE091010100011200017");     // MFD serial
        // What the X reading's document reads: the day's counters and totals, all zero,
        // and the lists of totalisers and reports, blank.
        for (const auto& [n, bytes] : std::vector<std::pair<int, int>>{{4, 7}, {5, 7}, {8, 2}, {15, 2}, {47, 60}, {53, 2}, {56, 3}, {57, 2}, {72, 6}})
            registro(n, std::string(bytes, '\0'));
        for (const auto& [n, bytes] : std::vector<std::pair<int, int>>{{32, 1925}, {33, 1550}, {51, 570}}) registro(n, std::string(bytes, ' '));
        // The last reduction's data and the day's partial totals, none yet.
        r.emplace_back(Bytes(R"(02 05 00 1C ">7" 91 00)"), "\x06" + std::string(308, '\0') + std::string(4, '\0'));
        r.emplace_back(Bytes(R"(02 04 00 1C "Ws" 00)"), "\x06" + std::string(436, '\0') + std::string(4, '\0'));
        // The rates register: 16 rates of two BCD bytes after their count.
        r.emplace_back(Bytes(R"(02 04 00 1C 1A "6" 00)"),
                       Bytes("06 00 18 00 00 00 07") + std::string(27, '\0') + std::string(4, '\0'));
        // The payment forms: 20 names of 16, 20 totals of 14 BCD digits, 20 linked-receipt flags.
        std::string nomes = "DINHEIRO        CARTAO";
        nomes.resize(320, ' ');
        std::string vinculado = " U";
        vinculado.resize(20, ' ');
        r.emplace_back(Bytes(R"(02 05 00 1C "#1p" 00)"), "\x06" + nomes + std::string(280, '\0') + vinculado + std::string(4, '\0'));
        return r;
    }
    std::shared_ptr<platform::device::TSimulatedPeer> peer_;
    std::unique_ptr<platform::device::TPtyPeer> pty_;
    std::map<std::string, std::string> respostas_;
    std::mutex m_;
    std::string recebido_;
    std::vector<std::string> desconhecidos_, aceitos_, respondidos_;
};

// The shop's printer catalogue lists its printer; the tool finds no printer by
// itself, so the shop names the port, and the tool reads the printer there:
// its rates, payment forms, serial and counters go to the register's row. The
// point of sale then starts on it, opens the day and sells a coupon there.
TEST_F(ShopDay, FerramentaDeConfiguracaoComImpressoraFiscal) {
    Station& st = *station_;
    Steps steps(kAindaNaoConfig);
    std::unique_ptr<Program> cfg;
    ImpressoraNaPorta impressora;
    steps.SetContext([&] {
        return "printer commands not answered:\n" + impressora.Desconhecidos() +
               (!cfg ? std::string("(not started)") : cfg->Running() ? cfg->Text() : cfg->Ending());
    });
    const Rows produtos = Sql(st,
                              "SELECT FIRST 1 TRIM(CODIGO_BARRA_PRO), TRIM(DESC_CUPOM), VALOR_PRO FROM PRODUTO WHERE "
                              "ATIVO_PRO = 'S' AND PRODUTO_PESADO_PRO = 'N' AND "
                              "CHAR_LENGTH(TRIM(COALESCE(CODIGO_BARRA_PRO, ''))) > 0 AND VALOR_PRO > 0 ORDER BY COD_PRO");
    ASSERT_EQ(produtos.size(), 1u) << "the demo needs a product with a bar code";
    const std::vector<std::string>& produto = produtos[0];
    steps.Run("configurador: o catálogo da loja com a sua impressora", [&] {
        Excecao("catalogo-impressora", [&] {
            sqlite3* db = nullptr;
            Expect(sqlite3_open((st.Home() + "dadosconfig.s3db").c_str(), &db) == SQLITE_OK, "the catalogue opened");
            const int rc = sqlite3_exec(db,
                                        "insert into impressoras values (2, 'BEMATECH');"
                                        "insert into impressoras_modelo values (2, 2, 'MP-4200 TH FI II', 'S');",
                                        nullptr, nullptr, nullptr);
            sqlite3_close(db);
            Expect(rc == SQLITE_OK, "the printer's rows in the catalogue");
        });
    });
    steps.Run("configurador: abre", [&] {
        cfg = std::make_unique<Program>(st, "MVVelkastoConfigNew");
        Espera(*cfg, R"(window Configurador MVPDV \| [^\n]*TfrmPrincipal[^\n]*\[active\])", "the tool's window");
    });
    AteAPaginaDaImpressora(steps, cfg, "8");
    steps.Run("configurador: a impressora na porta que a loja diz", [&] {
        cfg->Click("edtMarcas");
        cfg->Keys("{Down}{Enter}");
        Espera(*cfg, "ComboBox edtMarcas: BEMATECH", "the shop's printer chosen");
        cfg->Click("edtModelo");
        cfg->Keys("{Down}{Enter}");
        Espera(*cfg, "ComboBox edtModelo: MP-4200 TH FI II", "its model");
        cfg->Click("btnConfig");
        const std::string m = Junta(Mensagens(*cfg, R"(\| TfrmSel[^\n]*\[active\])", "the port window", 180000));
        Expect(m.find("Impressora não Encontrada deseja configurar manual?!") != std::string::npos,
               "the search found nothing and asked:\n" + m);
        Digita(*cfg, "edtporta", impressora.Porta());
        cfg->Click("sBitBtn1");
        Mensagens(*cfg, "Button sSpeedButton4: Concluir", "the page of the options", 120000);
        cfg->Shot("configurador-impressora");
        Expect(impressora.Desconhecidos().empty(), "every command answered:\n" + impressora.Desconhecidos());
    });
    steps.Run("configurador: concluir", [&] {
        cfg->Click("sSpeedButton4");
        const std::string m = Junta(MensagensCom(*cfg, "Arquivo Gravado com Sucesso em:", 120000));
        Expect(m.find("Arquivo Gravado com Sucesso em:") != std::string::npos, "the end message:\n" + m);
        Expect(cfg->Stop(), "the tool ended on SIGTERM");
    });
    steps.Run("configurador: a impressora lida no caixa 8", [&] {
        const Rows c = Sql(st,
                           "SELECT R01_NUMERO_SERIE, R01_MARCA_ECF, R01_MODELO_ECF, R01_CNPJ_USUARIO, R01_IE_USUARIO, "
                           "R01_VERSAO_SB, R01_NUMERO_USUARIO, CAST(R01_DATAHORA_SB AS VARCHAR(30)) FROM CAIXA WHERE COD_CAI = 8");
        Expect(c.size() == 1, "register 8's row");
        const std::vector<std::string> esperado = {"BE091010100011200017", "BEMATECH", "MP-4200 TH FI II", "12345678000195",
                                                   "123456789012", "010300", "1"};
        for (std::size_t i = 0; i < esperado.size(); ++i)
            Expect(c[0][i] == esperado[i], "column " + std::to_string(i) + " of register 8: '" + c[0][i] + "', not '" +
                                               esperado[i] + "'");
        Expect(c[0][7].starts_with("2025-06-01 10:00:00"), "the basic software's date: " + c[0][7]);
        // The printer's rates and payment forms indexed for the register.
        const Rows a = Sql(st, "SELECT TRIM(INDICE_ECF) FROM INDICE_ECF WHERE COD_CAI = 8 ORDER BY 1");
        std::string indices;
        for (const auto& l : a) indices += l[0] + " ";
        Expect(indices.find("18T") != std::string::npos && indices.find("7T") != std::string::npos,
               "the rates 18 % and 7 % indexed: " + indices);
        const Rows f = Sql(st, "SELECT TRIM(DESCRICAO_ECF) FROM INDICE_FORMA_PAGAMENTO WHERE COD_CAIXA = 8 ORDER BY INDICE");
        std::string formas;
        for (const auto& l : f) formas += l[0] + " ";
        Expect(formas.find("DINHEIRO") != std::string::npos && formas.find("CARTAO") != std::string::npos,
               "the payment forms indexed: " + formas);
        const std::string ini = ReadFile(st.Home() + "PafEcf.ini");
        Expect(ini.find("MODELO=2") != std::string::npos && ini.find("PORTA=" + impressora.Porta()) != std::string::npos,
               "the printer's model and port in PafEcf.ini:\n" + ini);
    });
    steps.SetContext([&] {
        return "printer commands not answered:\n" + impressora.Desconhecidos() +
               (!pdv ? std::string("(not started)") : pdv->Running() ? pdv->Text() : pdv->Ending());
    });
    steps.Run("pdv: entra com a impressora configurada", [&] {
        pdv = std::make_unique<Program>(st, "MVNFCe");
        Espera(*pdv, R"(\| TFrmSenha [^\n]*\[active\])", "the sign-in window", 120000);
        pdv->Keys("ADM{Enter}1234{Enter}");
        // Signed in with the printer active: the register is not open yet.
        const std::string m = Junta(Mensagens(*pdv, R"(\| TFrmAberturaCaixa[^\n]*\[active\])", "the cash opening", 120000));
        Expect(m.find("Erro ao inicializar a impressora") == std::string::npos && m.find("Caixa ainda não foi aberto") != std::string::npos,
               "the printer started and the register asked to open:\n" + m);
        pdv->Shot("pdv-impressora");
        Expect(impressora.Desconhecidos().empty(), "every command answered:\n" + impressora.Desconhecidos());
    });
    steps.Run("pdv: abre o caixa na impressora", [&] {
        pdv->Click("BtnOk");
        // The day opens with the printer's X reading; then the sale screen of register 8.
        const std::string m = Junta(Mensagens(*pdv, R"(\| TFrmVendasCaixa[^\n]*\[active\][\s\S]*Caixa : 008)", "the sale screen", 120000));
        Expect(m.find("Deseja abrir o Caixa?") != std::string::npos && m.find("Erro") == std::string::npos,
               "the register opened:\n" + m);
        pdv->Shot("pdv-impressora-vendas");
        Expect(impressora.Desconhecidos().empty(), "every command answered:\n" + impressora.Desconhecidos());
    });
    steps.Run("pdv: uma venda em dinheiro no cupom da impressora", [&] {
        const std::size_t antes = impressora.Aceitos().size();
        impressora.Subtotal(std::llround(Db(produto[2]) * 100));
        pdv->Keys(produto[0] + "{Enter}");
        Espera(*pdv, "EdtTotalVenda: [1-9]", "the item on the coupon");
        pdv->Keys("{F5}");
        Espera(*pdv, R"(\| TFrmFechaVenda[^\n]*\[active\])", "the checkout");
        pdv->Keys("{Enter}");
        Espera(*pdv, "edtTotVenda: 0,00", "nothing left to pay");
        pdv->Keys("{F5}");
        const std::string fechada = R"((\| TFrmVendasCaixa[^\n]*\[active\][\s\S]*EdtTotalVenda: 0,00)|(\| TfrmTroco[^\n]*\[active\]))";
        Mensagens(*pdv, fechada, "the sale closed", 120000);
        if (pdv->Wait(R"(\| TfrmTroco[^\n]*\[active\])", 0)) pdv->Keys("{Enter}");
        Mensagens(*pdv, R"(\| TFrmVendasCaixa[^\n]*\[active\][\s\S]*EdtTotalVenda: 0,00)", "the sale screen again", 60000);
        Expect(impressora.Desconhecidos().empty(), "every command answered:\n" + impressora.Desconhecidos());
        // The coupon as the printer got it: opened, the item at the 18 % rate with its price and
        // description, the subtotal, the payment in cash (form 01) and the close.
        std::string enviados;
        for (std::size_t i = antes; i < impressora.Aceitos().size(); ++i) enviados += impressora.Aceitos()[i] + "\n";
        const std::string preco = std::to_string(std::llround(Db(produto[2]) * 1000));
        const std::string centavos = std::to_string(std::llround(Db(produto[2]) * 100));
        const std::vector<std::string> partes = {
            Bytes("02 04 00 1C 00 1C 00"),
            "\x1C?01" + std::string(9 - preco.size(), '0') + preco + "0001000",
            "UN" + produto[0] + std::string(1, '\0') + produto[1],
            "\x1CH01" + std::string(14 - centavos.size(), '0') + centavos,
            "\x1C\x22"};
        std::size_t onde = 0;
        for (const std::string& p : partes) {
            const std::size_t achou = enviados.find(p, onde);
            Expect(achou != std::string::npos,
                   "the coupon's " + platform::device::BytesToNotation(p) + " in order among:\n" + platform::device::BytesToNotation(enviados));
            onde = achou + p.size();
        }
    });
    steps.Run("pdv: a leitura X pelo menu na impressora", [&] {
        const std::string leituraX = Bytes("02 04 00 1C 06 22 00");
        const int antes = impressora.Vezes(leituraX);
        pdv->Keys("{F1}");
        Espera(*pdv, R"(\| TFrmPadraoPafECf[^\n]*\[active\])", "the main window");
        pdv->Click("Leituras ECF");
        pdv->Click("Leitura X");
        const std::string m = Junta(Mensagens(*pdv, R"(\| TFrmDocumentoLeitura[^\n]*\[active\])", "the X reading's window", 120000));
        Expect(m.find("Confirma a Leitura X") != std::string::npos, "the reading asked first:\n" + m);
        Espera(*pdv, "LEITURA X", "the X reading's document");
        // The document is the printer's own day: its serial and its last COO.
        const std::string t = pdv->Text();
        Expect(t.find("BE091010100011200017") != std::string::npos && std::regex_search(t, std::regex("COO do Último Cupom: *000123")),
               "the printer's serial and COO on the reading:\n" + t);
        pdv->Shot("pdv-impressora-leitura-x");
        pdv->Click("Fechar");
        EsperaSumir(*pdv, R"(\| TFrmDocumentoLeitura[^\n]*\[active\])", "the X reading's window");
        Expect(impressora.Vezes(leituraX) == antes + 1, "the X reading went to the printer once");
        Expect(impressora.Desconhecidos().empty(), "every command answered:\n" + impressora.Desconhecidos());
    });
    steps.Run("pdv: a leitura da memória fiscal por redução na impressora", [&] {
        const std::size_t antes = impressora.Aceitos().size();
        pdv->Click("Leituras ECF");
        pdv->Click("Leitura MF por Redução");
        Espera(*pdv, R"(\| TFrmLMFRed[^\n]*\[active\])", "the reading's range");
        Digita(*pdv, "EdtRedIni", "1");
        Digita(*pdv, "EdtRedFin", "3");
        pdv->Click("BtnOk");
        // The complete reading of reductions 1 to 3, printed.
        const std::string esperado = "\x1C\x08" "000001000003I";
        std::string enviados;
        for (int i = 0; i < 600 && enviados.find(esperado) == std::string::npos; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            enviados.clear();
            const std::vector<std::string> a = impressora.Aceitos();
            for (std::size_t k = antes; k < a.size(); ++k) enviados += a[k] + "\n";
        }
        Expect(enviados.find(esperado) != std::string::npos,
               "the reading's command among:\n" + platform::device::BytesToNotation(enviados));
        Expect(impressora.Desconhecidos().empty(), "every command answered:\n" + impressora.Desconhecidos());
        pdv->Shot("pdv-impressora-lmf");
        pdv->Click("BtnCancelar");
        EsperaSumir(*pdv, R"(\| TFrmLMFRed[^\n]*\[active\])", "the reading's range");
    });
    steps.Run("pdv: o fechamento do caixa com a redução Z na impressora", [&] {
        // Today's sale gave the printer a day to close.
        const std::time_t agora = std::time(nullptr);
        std::tm hoje{};
        localtime_r(&agora, &hoje);
        impressora.DataMovimento(hoje.tm_mday, hoje.tm_mon + 1, hoje.tm_year + 1900);
        const std::size_t antes = impressora.Aceitos().size();
        pdv->Click("Leituras ECF");
        pdv->Click("Fechamento do Caixa (Redução Z)");
        Espera(*pdv, R"(\| TFrmFechamento[^\n]*\[active\])", "the cash closing");
        Espera(*pdv, R"(EdtData: \d\d/\d\d/\d\d)", "the printer's day in the cash closing");
        pdv->Click("BtnOk");
        Mensagens(*pdv, R"(\| TFrmDocumentoLeitura[^\n]*\[active\])", "the Z reading's window", 120000);
        Espera(*pdv, "REDUÇÃO Z", "the Z reading's document");
        const std::string t = pdv->Text();
        Expect(t.find("BE091010100011200017") != std::string::npos && std::regex_search(t, std::regex("Redução Z Nº: *0001")),
               "the printer's serial and its first Z on the document:\n" + t);
        pdv->Shot("pdv-impressora-reducao-z");
        pdv->Click("Fechar");
        const std::string m = Junta(MensagensCom(*pdv, "Fechamento Concluído!"));
        Expect(m.find("Fechamento Concluído!") != std::string::npos, "the closing concluded:\n" + m);
        // The reduction went to the printer once.
        int reducoes = 0;
        const std::vector<std::string> a = impressora.Aceitos();
        for (std::size_t k = antes; k < a.size(); ++k) reducoes += a[k].size() > 4 && a[k][3] == '\x1C' && a[k][4] == '\x05';
        Expect(reducoes == 1, "one Z reduction among:\n" + platform::device::BytesToNotation([&] {
                   std::string e;
                   for (std::size_t k = antes; k < a.size(); ++k) e += a[k] + "\n";
                   return e;
               }()));
        Expect(impressora.Desconhecidos().empty(), "every command answered:\n" + impressora.Desconhecidos());
        Expect(pdv->Stop(), "the point of sale ended on SIGTERM");
    });
    steps.Run("pdv: o dia do caixa 8 fechado no banco", [&] {
        const Rows f = Sql(st, "SELECT COUNT(*) FROM ABRE_FECHA_CAIXA WHERE COD_CAI = 8 AND DATA_FECHA IS NOT NULL");
        Expect(f.size() == 1 && f[0][0] == "1", "register 8's day closed");
    });
    steps.Run("pdv: a venda do caixa 8 no banco com o COO da impressora", [&] {
        const Rows v = Sql(st, "SELECT TOTAL_VEN, CUPOM_FISCAL_VEN FROM VENDAS WHERE COD_CAI = 8");
        Expect(v.size() == 1 && std::fabs(Db(v[0][0]) - Db(produto[2])) < 0.005, "one sale of the product on register 8");
        Expect(v[0][1] == "123", "the sale's coupon number is the printer's COO: " + v[0][1]);
    });
}

// ---- end of the configuration tool ----

}  // namespace
}  // namespace scenario
