// A shop with two banks through the real back office: the demo's Bradesco
// issuer (CNAB 400) and a Banco do Brasil one (CNAB 240) with the same CNPJ,
// both numbering their boletos from 1. Both remittances of the day generated
// in the manager (each in its issuer's folder, neither lost), the banks'
// returns built here from those files with good lines, damaged lines and a
// line two open boletos match, the other bank's file under the wrong issuer,
// and the same file twice.

#include "scenario/harness.h"

#include <platform/sys/datetime.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace scenario {
namespace {

const std::map<std::string, std::string> kAindaNao = {};

// The lines of a remittance file (CR LF).
std::vector<std::string> LinhasDe(const std::string& caminho) {
    const std::string texto = ReadFile(caminho);
    std::vector<std::string> r;
    for (std::size_t i = 0, fim; i < texto.size(); i = fim + 2) {
        fim = texto.find("\r\n", i);
        if (fim == std::string::npos) fim = texto.size();
        r.push_back(texto.substr(i, fim - i));
    }
    return r;
}

std::string Poe(std::string l, std::initializer_list<std::pair<std::size_t, std::string>> campos) {
    for (const auto& [col, v] : campos) l.replace(col - 1, v.size(), v);
    return l;
}

// The file's path a "Gerado com sucesso em :" box names.
std::string CaminhoGerado(const std::string& caixas) {
    const std::string prefixo = "Gerado com sucesso em : \n";
    const auto i = caixas.find(prefixo);
    if (i == std::string::npos) return {};
    std::string p = caixas.substr(i + prefixo.size());
    p = p.substr(0, p.find('\n'));
    p.erase(0, p.find_first_not_of(' '));
    return p;
}

TEST_F(ShopDay, RetaguardaDoisBancos) {
    Station& st = *station_;
    Steps steps(kAindaNao);
    std::unique_ptr<Program> ret;
    steps.SetContext([&] { return !ret ? std::string("(not started)") : ret->Running() ? ret->Text() : ret->Ending(); });

    // The shop's second bank, entered before the day: Banco do Brasil, its agreement and variação,
    // CNAB 240, the same CNPJ; four open instalments of the late customer with its boletos 1 to 4.
    // Three more Bradesco boletos (4, 5, 6) for the damaged lines, and one number 3 issued twice
    // before the counter could not be moved back.
    Excecao(st, "dois-bancos", "INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, "
             "CODIGO_CEDENTE, CONVENIO, MODALIDADE, SACADO_NOME, SACADO_CNPJ, SACADO_UF, NOSSO_NUMERO, NUMERO_REMESSA, "
             "TIPO_REMESSA, TIPO_IMPRESSAO, CARTEIRA, ESPECIE_DOC, ACEITE, MULTA_ATRASO) VALUES (2, 1, 1, '3456', '7', "
             "'11223', '0', '1234567', '1234567', '019', 'MERCADO DEMONSTRACAO BB', '11222333000181', 'SP', 0, 0, 0, 0, "
             "'17', 'DM', 'N', 2)");
    auto parcela = [&](int cedente, const std::string& nosso) {
        Excecao(st, "dois-bancos", "INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, "
                 "NUMDOCUMENTO_CTR, COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO) VALUES "
                 "(GEN_ID(GNT_COD_CONTAS_RECEBER, 1), 1, 1, CURRENT_DATE, 53, CURRENT_DATE + 30, 27.90, 'BANCOS', 1, 1, 0, 1)");
        Excecao(st, "dois-bancos", "INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, NUMERO_DOC, "
                 "ESPECIE_DOC, ACEITE, DATA_PROCESSAMENTO, CARTEIRA, VALOR_DOCUMENTO, PORCENTUAL_MULTA, STATUS, NOSSO_NUMERO) "
                 "SELECT 1, " + std::to_string(cedente) + ", MAX(COD_CTR), 53, CURRENT_DATE, CURRENT_DATE + 30, '', 'DM', "
                 "'N', CURRENT_DATE, '" + (cedente == 1 ? "09" : "17") + "', 27.90, 2, 'RR', " +
                     (nosso.empty() ? "NULL" : "'" + nosso + "'") + " FROM CONTAS_RECEBER");
    };
    for (int i = 0; i < 4; ++i) parcela(2, "");
    for (int i = 0; i < 3; ++i) parcela(1, "");
    parcela(1, "3");

    std::string remBradesco, remBrasil;
    steps.Run("dois bancos: entrar", [&] { EntraNaRetaguarda(st, ret); });
    // In the remittance's contents window: every free boleto taken, the window closed.
    auto acrescenta = [&](const std::string& ultima) {
        Espera(*ret, R"(\| TfrmCadRemessa [^\n]*\[active\])", "the remittance's contents");
        ret->Click("BtnAcrescentar");
        Espera(*ret, R"(DBGrid2 \[0\*?\]: \d+ \| \d+ \| )", "the free boletos");
        ret->Click("BtnAcrescentarPendentes");
        Espera(*ret, "DBGrid1 \\[" + ultima + "\\*?\\]: \\d+ \\| \\d+ \\| 53 \\| MARIA", "every free boleto taken");
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmCadRemessa)", "the remittance's contents");
    };
    auto gera = [&](const std::string& cedente, const std::string& linhaAberta, std::string& caminho) {
        Espera(*ret, linhaAberta, "the open remittance chosen");
        ret->Click("BtnGerar");
        caminho = CaminhoGerado(Junta(MensagensCom(*ret, "Gerado com sucesso em :")));
        Expect(caminho.find("/c/MVNFCe/Remessas/" + cedente + "/") != std::string::npos, "in the issuer's folder: " + caminho);
        Expect(std::filesystem::exists(caminho), "the file at " + caminho);
    };
    steps.Run("dois bancos: as remessas do dia de cada banco", [&] {
        ret->Click("Financeiro > Boletos > Gerenciador de Remessas");
        Espera(*ret, R"(\| TfrmGerenciaRemessas [^\n]*\[active\])", "the remittance manager");
        Espera(*ret, "CmbCedente: 001 - 4567.MERCADO DEMONSTRACAO LTDA", "the demo's issuer");
        // The list has the focus once loaded.
        Espera(*ret, R"(DBGrid1 \[1\]: 2 \| 2 \| ABERTA)", "the demo's open remittance");
        ret->Keys("{Down}");
        Espera(*ret, R"(DBGrid1 \[1\*\]: 2 \| 2 \| ABERTA)", "the open remittance chosen");
        ret->Click("BtnEditar");
        acrescenta("5");
        gera("Cedente001", R"(DBGrid1 \[1\*\]: 2 \| 2 \| ABERTA)", remBradesco);
        ret->Click("CmbCedente");
        ret->Keys("{Down}{Enter}");
        Espera(*ret, "CmbCedente: 002 - 1234567.MERCADO DEMONSTRACAO BB", "the Banco do Brasil issuer");
        // A new remittance opens on its contents.
        ret->Click("BtnNova");
        acrescenta("3");
        gera("Cedente002", R"(DBGrid1 \[0\*\]: \d+ \| 1 \| ABERTA)", remBrasil);
        Expect(remBradesco != remBrasil && std::filesystem::exists(remBradesco), "both files kept");
        ret->Shot("dois-bancos-01-remessas");
    });

    // The returns, from the remittances: Bradesco's 2 good, 3 matching two open boletos, 4 a
    // record of 390, 5 a letter in the paid amount, 6 a letter in the date; Banco do Brasil's 1
    // and 2 good, 3 a letter in segment U's paid amount, 4 good.
    const std::string hoje6 = platform::sys::FormatDateTime("ddmmyy", platform::sys::Date()),
                      hoje8 = platform::sys::FormatDateTime("ddmmyyyy", platform::sys::Date());
    std::string bradesco, brasil;
    steps.Run("dois bancos: os retornos feitos das remessas", [&] {
        const auto r400 = LinhasDe(remBradesco), r240 = LinhasDe(remBrasil);
        Expect(r400.size() >= 7 && r400[0].size() == 400, "the Bradesco remittance's details");
        Expect(r240.size() >= 4 && r240[0].size() == 240, "the Banco do Brasil remittance's segments");
        std::vector<std::string> l400 = {Poe(std::string(400, ' '), {{1, "02RETORNO01COBRANCA"},
                                                                    {27, "00000000000000004567"}, {77, "237"}, {95, hoje6}})};
        for (std::size_t i = 1; i + 1 < r400.size(); ++i) {
            const std::string& p = r400[i];
            if (p[0] != '1') continue;
            const std::string nosso = p.substr(70, 11), valor = p.substr(126, 13);
            std::string l = Poe(std::string(400, ' '), {{1, "102"}, {4, "11222333000181"}, {71, nosso},
                                                        {83, p.substr(81, 1)}, {108, "9"}, {109, "06" + hoje6},
                                                        {147, p.substr(120, 6)}, {153, valor}, {254, valor}});
            const int n = std::stoi(nosso);
            if (n == 4) l.erase(200, 10);
            if (n == 5) l = Poe(l, {{254, "00000000027X0"}});
            if (n == 6) l = Poe(l, {{111, "3X" + hoje6.substr(2)}});
            l400.push_back(l);
        }
        l400.push_back(Poe(std::string(400, ' '), {{1, "9"}}));
        for (std::size_t i = 0; i < l400.size(); ++i) {
            const std::string sq = std::to_string(i + 1);
            if (l400[i].size() >= 400) l400[i].replace(394, 6, std::string(6 - sq.size(), '0') + sq);
            bradesco += l400[i] + "\r\n";
        }
        brasil = Poe(std::string(240, ' '), {{1, "0010000"}, {18, "2"}, {19, "11222333000181"}, {33, "001234567"},
                                             {53, "03456"}, {58, "7"}, {59, "000000011223"}, {71, "0"}, {143, "2"},
                                             {144, hoje8}, {158, "000001"}}) + "\r\n" +
                 Poe(std::string(240, ' '), {{1, "00100011"}}) + "\r\n";
        int registro = 0;
        auto num = [&] {
            const std::string s = std::to_string(++registro);
            return std::string(5 - s.size(), '0') + s;
        };
        for (const auto& p : r240) {
            if (p.size() < 100 || p[7] != '3' || p[13] != 'P') continue;
            const std::string nosso = p.substr(37, 20), valor = p.substr(85, 15);
            std::string u = Poe(std::string(240, ' '), {{1, "00100013"}, {9, num()}, {14, "U"}, {16, "06"},
                                                        {18, std::string(60, '0')}, {78, valor}, {93, valor},
                                                        {138, hoje8}, {146, hoje8}});
            if (std::stoi(nosso.substr(7, 10)) == 3) u = Poe(u, {{78, "00000000000027X"}});
            brasil += Poe(std::string(240, ' '), {{1, "00100013"}, {9, num()}, {14, "T"}, {16, "06"}, {18, "03456"},
                                                  {24, "000000011223"}, {38, nosso}, {58, "1"}, {74, p.substr(77, 8)},
                                                  {82, valor}}) + "\r\n" + u + "\r\n";
        }
        brasil += Poe(std::string(240, ' '), {{1, "00100015"}}) + "\r\n" + Poe(std::string(240, ' '), {{1, "00199999"}}) + "\r\n";
    });

    const std::string pasta = st.Data() + "c/MVNFCe/Retornos/";
    auto abre = [&](const std::string& arquivo) {
        ret->Click("BtnImportar");
        Espera(*ret, R"(\| TfrmImportaRetorno [^\n]*\[active\])", "the return import");
        ret->Click("FileListBoxEx1");
        ret->Keys("{Home}");
        Espera(*ret, "FileListBoxEx1 \\[0\\*\\]: " + Re(arquivo), "the file chosen");
        ret->Click("BtnAbrir");
    };
    auto fecha = [&] {
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmImportaRetorno)", "the return import");
    };
    steps.Run("dois bancos: o arquivo do Bradesco com o cedente do Banco do Brasil é recusado inteiro", [&] {
        std::filesystem::create_directories(pasta);
        std::ofstream(pasta + "CB010101.RET", std::ios::binary) << bradesco;
        abre("CB010101.RET");
        const std::string m = Junta(MensagensCom(*ret, "não é do cedente selecionado"));
        Expect(m.find("Banco do arquivo: 237 - Banco do cedente: 001") != std::string::npos, "the banks named:\n" + m);
        fecha();
        std::filesystem::remove(pasta + "CB010101.RET");
    });
    // Imports a file; `nomeadas` are texts of which one at least must name each damaged line
    // (the component's unread lines, or the back office's refusals).
    auto importa = [&](const std::string& arquivo, const std::string& conteudo, const std::string& espera,
                       const std::vector<std::vector<std::string>>& nomeadas) {
        std::ofstream(pasta + arquivo, std::ios::binary) << conteudo;
        abre(arquivo);
        Espera(*ret, espera, "the titles listed");
        const std::string tela = ret->Text();
        for (const auto& alternativas : nomeadas) {
            bool achou = false;
            for (const auto& a : alternativas) achou = achou || tela.find(a) != std::string::npos;
            Expect(achou, "the damaged line named (" + alternativas.front() + "):\n" + tela);
        }
        ret->Shot("dois-bancos-" + arquivo);
        ret->Click("BtnImportar");
        const std::string m = Junta(MensagensCom(*ret, "Importado com exito"));
        Expect(m.find("Importado com exito") != std::string::npos, "imported:\n" + m);
        fecha();
    };
    steps.Run("dois bancos: o retorno do Banco do Brasil", [&] {
        importa("IEDBB01.RET", brasil, R"(DBGrid1 \[0\*?\]: S \| )",
                {{"valor pago inválido", "Linha 8:", "Linha 7:"}});
    });
    steps.Run("dois bancos: o retorno do Bradesco", [&] {
        ret->Click("CmbCedente");
        ret->Keys("{Up}{Enter}");
        Espera(*ret, "CmbCedente: 001 - 4567.MERCADO DEMONSTRACAO LTDA", "the demo's issuer again");
        importa("CB010102.RET", bradesco, R"(DBGrid1 \[0\*?\]: S \| )",
                {{"corresponde a 2 boletos em aberto"},
                 {"valor pago inválido", "Linha 5:"},
                 {"data da ocorrência inválida", "Linha 6:"}});
    });
    steps.Run("dois bancos: o mesmo arquivo outra vez", [&] {
        importa("CB010103.RET", bradesco, R"(Boleto já baixado)", {});
        ret->Keys("{Esc}");
        EsperaSumir(*ret, R"(\| TfrmGerenciaRemessas)", "the remittance manager");
        Expect(ret->Stop(), "the back office ended on SIGTERM");
    });

    auto conta = [&](const std::string& sql) {
        const Rows r = Sql(st, sql);
        return r.size() == 1 ? r[0][0] : std::string("?");
    };
    auto pago = [&](int cedente, const std::string& nosso) {
        return conta("SELECT COUNT(*) FROM BOLETOS B JOIN CONTAS_RECEBER R ON R.COD_CTR = B.COD_CTR WHERE B.COD_CEDENTE = " +
                     std::to_string(cedente) + " AND B.NOSSO_NUMERO = '" + nosso +
                     "' AND B.DATA_PAGAMENTO IS NOT NULL AND R.DTPAGTO_CTR IS NOT NULL");
    };
    steps.Run("dois bancos: cada linha boa baixada uma vez", [&] {
        Expect(pago(1, "2") == "1", "Bradesco's 2");
        for (const char* n : {"1", "2", "4"}) Expect(pago(2, n) == "1", std::string("Banco do Brasil's ") + n);
        // Bradesco's record of 390 has its own step below.
        Expect(conta("SELECT COUNT(*) FROM CONTAS_RECEBER R JOIN BOLETOS B ON B.COD_CTR = R.COD_CTR WHERE R.COD_CLI = 53"
                     " AND R.NUMDOCUMENTO_CTR = 'BANCOS' AND R.DTPAGTO_CTR IS NOT NULL AND (R.VLRPAGO_CTR <> 27.90 OR"
                     " R.SEQUENCIA_CTR > 1) AND NOT (B.COD_CEDENTE = 1 AND B.NOSSO_NUMERO = '4')") == "0",
               "each in full, once");
    });
    steps.Run("dois bancos: nenhuma linha danificada ou ambígua baixa nada", [&] {
        Expect(pago(1, "3") == "0", "the number two open boletos carry settles neither");
        for (const char* n : {"5", "6"}) Expect(pago(1, n) == "0", std::string("Bradesco's damaged ") + n);
        Expect(pago(2, "3") == "0", "Banco do Brasil's damaged 3");
        Expect(conta("SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO < '1900-01-01'") == "0" &&
                   conta("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR < '1900-01-01'") == "0",
               "nothing dated 1899");
        Expect(conta("SELECT COUNT(*) FROM (SELECT COD_CEDENTE, NOSSO_NUMERO FROM BOLETOS WHERE NOT (COD_CEDENTE = 1 AND "
                     "NOSSO_NUMERO = '3') GROUP BY 1, 2 HAVING COUNT(*) > 1)") == "0",
               "no number issued twice by the counters");
    });
    steps.Run("dois bancos: a linha de 390 posições não baixa nada", [&] {
        Expect(pago(1, "4") == "0", "Bradesco's record of 390");
    });
    if (ret) ret->Stop();
}

}  // namespace
}  // namespace scenario
