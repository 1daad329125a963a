// A shop with two banks (Bradesco CNAB 400 and Banco do Brasil CNAB 240, one
// CNPJ, nosso números from 1 at both): both remittances of one day written by
// the service, the banks' returns built from them with good lines, damaged
// lines of every field kind and a line two open boletos match, the other
// bank's file under the wrong issuer and the same file twice.
#include <backoffice/finance/remessa.h>
#include <backoffice/finance/retorno.h>

#include "backoffice/finance/tests/cobranca_sql.h"

#include <common/register_forms.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>

namespace {

namespace f = backoffice::finance;
namespace pdb = platform::db;
namespace sys = platform::sys;

// The ids are the COD of the BOLETOS_SACADO rows and also give the hundreds of COD_CTR:
// receivables 101 to 112 belong to the first issuer, 201 to 212 to the second. Some SQL below
// writes 1 out as a literal, so the values cannot change here alone.
constexpr int kBradesco = 1, kBrasil = 2;

using f::testing::LinhasDoArquivo;

// Columns are 1-based, as in bank layouts: Campo(l, 153, v) overwrites from index 152. The length
// of the line stays the same as long as v ends inside it. A start past the end of the line makes
// replace throw std::out_of_range.
std::string Campo(std::string l, std::size_t col, const std::string& v) { return l.replace(col - 1, v.size(), v); }

// The last line gets its CRLF too. Records are parted by line ends alone, so a 390 or 410
// character record does not shift the ones after it.
std::string Junta(const std::vector<std::string>& linhas) {
    std::string r;
    for (const auto& l : linhas) r += l + "\r\n";
    return r;
}

// The database and the folder are members, so a test starts with new ones and the numbering of
// both issuers begins at 1.
class DoisBancos : public ::testing::Test {
protected:
    void SetUp() override {
        // The access check is set through a free function and so outlives the fixture. TearDown
        // puts an empty one back for the tests that follow.
        common::DefineVerificaAcesso([](std::string_view, std::string_view) { return true; });
        Sql("INSERT INTO CLIENTE (COD_CLI, NOME_CLI, FJ_CLI, CNPJ_CLI, ENDRES_CLI, NUMRES_CLI, BAIRES_CLI, CIDRES_CLI,"
            " ESTRES_CLI, CEPRES_CLI) VALUES (20, 'CLIENTE UM', 'F', '390.533.447-05', 'RUA A', '10', 'CENTRO',"
            " 'SAO PAULO', 'SP', '01001-000')");
        // TIPO_REMESSA 1 makes Carrega choose the 400 column layout. NOSSO_NUMERO and
        // NUMERO_REMESSA start at 0, so the first number issued is 1.
        Sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, CODIGO_CEDENTE,"
            " CONVENIO, SACADO_NOME, SACADO_CNPJ, NOSSO_NUMERO, NUMERO_REMESSA, TIPO_REMESSA, CARTEIRA, MODALIDADE,"
            " ESPECIE_DOC, ACEITE, MULTA_ATRASO) VALUES (1, 1, 237, '1234', '5', '98765', '4', '4567', '', 'LOJA',"
            " '11222333000181', 0, 0, 1, '09', '', 'DM', 'N', 2)");
        // TIPO_REMESSA 0 selects the 240 column layout. The seven digits of CONVENIO matter
        // further down: the test skips that many characters of the nosso número to reach the
        // sequential part.
        Sql("INSERT INTO BOLETOS_SACADO (COD, COD_EMP, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, CONTA_DIGITO, CODIGO_CEDENTE,"
            " CONVENIO, SACADO_NOME, SACADO_CNPJ, NOSSO_NUMERO, NUMERO_REMESSA, TIPO_REMESSA, CARTEIRA, MODALIDADE,"
            " ESPECIE_DOC, ACEITE, MULTA_ATRASO) VALUES (2, 1, 1, '3456', '7', '11223', '0', '1234567', '1234567', 'LOJA',"
            " '11222333000181', 0, 0, 0, '17', '019', 'DM', 'N', 2)");
        // Twelve instalments of 27,90 at each bank, each with its boleto: both issuers number 1 ... 12.
        for (int ced : {kBradesco, kBrasil})
            for (int i = 1; i <= 12; ++i) {
                // The receivable can be worked out from issuer and number, 2 * 100 + 7 = 207 for
                // the second bank's number 7. The check of the damaged lines at the end relies on
                // it, so numbers have to be issued in COD_CTR order.
                const int ctr = ced * 100 + i;
                Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR,"
                    " COD_COB, PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO) VALUES (:C, 1, 1, CURRENT_DATE, 20,"
                    " CURRENT_DATE + 30, 27.90, 1, 1, 0, 1)",
                    {{"C", ctr}});
                // The row goes in without a NOSSO_NUMERO; the boleto has its number once the
                // remittance is written.
                Sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, DATA_DOCUMENTO, VENCIMENTO, NUMERO_DOC,"
                    " ESPECIE_DOC, ACEITE, DATA_PROCESSAMENTO, CARTEIRA, VALOR_DOCUMENTO, PORCENTUAL_MULTA, STATUS)"
                    " VALUES (1, :CED, :C, 20, CURRENT_DATE, CURRENT_DATE + 30, :DOC, 'DM', 'N', CURRENT_DATE, :CART,"
                    " 27.90, 2, 'RR')",
                    {{"CED", ced}, {"C", ctr}, {"DOC", "NF-" + std::to_string(ctr)}, {"CART", ced == kBradesco ? "09" : "17"}});
            }
        // Remessa reads folder and extension back through the service, so the files land in the
        // temporary folder. The UPDATE has no WHERE and needs a PARAMETROS row to exist already.
        Sql("UPDATE PARAMETROS SET PASTA_REMESSA = :P, EST_REMESSA = 'rem'", {{"P", pasta.Path() + "remessas"}});
    }
    void TearDown() override { common::DefineVerificaAcesso({}); }
    void Sql(const std::string& sql, const pdb::Binds& b = {}) { f::testing::ExecutaSql(tdb.Db(), sql, b); }
    std::int64_t Int(const std::string& sql, const pdb::Binds& b = {}) { return pdb::QueryInt(tdb.Db(), sql, b); }
    // The issuer as the data module's SetarCedente loads it from its row.
    void Carrega(int ced, boleto::TOrviBoleto& b) {
        // ASSERT_TRUE returns from this function alone, which is why it is void; the calling test
        // goes on after a failure.
        const auto r = pdb::QueryRow(tdb.Db(), "SELECT * FROM BOLETOS_SACADO WHERE COD = :C", {{"C", ced}});
        ASSERT_TRUE(r);
        // A NULL column becomes an empty string, so optional issuer fields need no test of their
        // own.
        auto s = [&](const char* c) { return (*r)[c].IsNull() ? std::string() : (*r)[c].AsString(); };
        b.Banco().SetTipoCobranca(ced == kBradesco ? boleto::cobBradesco : boleto::cobBancoDoBrasil);
        auto& c = b.Cedente();
        c.SetAgencia(s("AGENCIA"));
        c.AgenciaDigito = s("AGENCIA_DIGITO");
        c.SetConta(s("CONTA"));
        c.ContaDigito = s("CONTA_DIGITO");
        c.SetCNPJCPF(s("SACADO_CNPJ"));
        c.CodigoCedente = s("CODIGO_CEDENTE");
        c.Convenio = s("CONVENIO");
        c.Modalidade = s("MODALIDADE");
        c.Nome = s("SACADO_NOME");
        c.UF = "SP";
        // The layout follows the row, while the bank above follows the constant passed in. The two
        // have to agree in the data SetUp inserts.
        b.LayoutRemessa = (*r)["TIPO_REMESSA"].AsInteger() == 0 ? boleto::c240 : boleto::c400;
    }
    // Runs the steps in the order they depend on: Nova opens the remittance, Candidatos lists what
    // may go into it, Acrescenta puts all of those in and Gera writes the file. The result is the
    // path, which the test opens to build the bank's return from.
    std::string Remessa(int ced) {
        f::RemessasService rem(tdb.Db(), 1);
        const auto r = rem.Nova(ced);
        std::vector<int> cods;
        for (const auto& c : rem.Candidatos(r.cod)) cods.push_back(c.cod);
        rem.Acrescenta(r.cod, cods);
        boleto::TOrviBoleto b;
        Carrega(ced, b);
        return rem.Gera(r.cod, ced, b, rem.PastaRemessa(), rem.ExtensaoRemessa());
    }
    // Binary mode keeps the CRLF of Junta unchanged on Windows as well. The stream is a temporary,
    // so the file is flushed and closed before the path is returned. An existing file of the same
    // name is overwritten.
    std::string Arquivo(const std::string& nome, const std::string& conteudo) {
        sys::ForceDirectories(pasta.Path() + "retornos");
        const std::string p = pasta.Path() + "retornos/" + nome;
        std::ofstream(p, std::ios::binary) << conteudo;
        return p;
    }
    db::testing::TempDatabase tdb;
    sys::TempFolder pasta{"mv2bancos"};
};

// A damaged line of a return: the boleto it names must stay unpaid and the line be named.
struct Danificada {
    std::string nosso;  // as a whole number
    std::string campo;  // what was damaged
    int linha = 0;      // 1-based in the file
    int cedente = 0;
};

// The order of the stages matters. Remittances come first because the returns are built from their
// lines, then the files under the wrong issuer while nothing is paid yet, then the right files,
// then their copies. The final counts cover all of it: 8 receivables settled out of 25.
TEST_F(DoisBancos, EveryGoodLineSettlesAndNoDamagedOrAmbiguousOrForeignLineDoes) {
    // Both remittances 1 of today: each in its issuer's folder, neither lost.
    const std::string remBradesco = Remessa(kBradesco), remBrasil = Remessa(kBrasil);
    // With equal paths the second remittance would have overwritten the first.
    ASSERT_NE(remBradesco, remBrasil);
    const auto r400 = LinhasDoArquivo(remBradesco), r240 = LinhasDoArquivo(remBrasil);
    int perdidas = 0;
    for (const auto& r : {r400, r240}) perdidas += r.empty() ? 1 : 0;
    // Header, 12 details and trailer make 14 lines, one line for each boleto.
    ASSERT_EQ(r400.size(), 14u);
    ASSERT_EQ(r400[0].size(), 400u);
    ASSERT_EQ(r240[0].size(), 240u);
    // This has to run before the second number 12 is inserted below, which would make the count 1.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM (SELECT COD_CEDENTE, NOSSO_NUMERO FROM BOLETOS GROUP BY 1, 2 HAVING COUNT(*) > 1)"),
              0)
        << "no number issued twice";
    // An old boleto issued twice (before the counter could not go back): number 12 at Bradesco.
    Sql("INSERT INTO CONTAS_RECEBER (COD_CTR, SEQUENCIA_CTR, COD_EMP, DATA_CTR, COD_CLI, VENCTO_CTR, VALOR_CTR, COD_COB,"
        " PARCELA_CTR, DEVOLUCAO_CTR, CODIGO_CLASSIFICACAO) VALUES (199, 1, 1, CURRENT_DATE, 20, CURRENT_DATE + 30, 27.90,"
        " 1, 1, 0, 1)");
    // Receivables 112 and 199 now both have an open boleto numbered 12 at issuer 1. The value is
    // 27.90 on both, so it cannot tell them apart either.
    Sql("INSERT INTO BOLETOS (COD_EMP, COD_CEDENTE, COD_CTR, COD_CLI, NOSSO_NUMERO, VALOR_DOCUMENTO, STATUS)"
        " VALUES (1, 1, 199, 20, '12', 27.90, 'BR')");

    // The 400 column file carries dates with a two-digit year, the 240 column file with four
    // digits.
    const std::string hoje6 = sys::FormatDateTime("ddmmyy", sys::Date()),
                      hoje8 = sys::FormatDateTime("ddmmyyyy", sys::Date());
    std::vector<Danificada> danificadas;

    // Bradesco: a liquidation per remittance detail (its nosso número and value), numbers 1-2 good,
    // 3-11 damaged one field kind each, 12 the number two open boletos carry.
    std::vector<std::string> ret400 = {Campo(Campo(Campo(Campo(std::string(400, ' '), 1, "02RETORNO01COBRANCA"), 27,
                                                         "00000000000000004567"),
                                                   77, "237"),
                                             95, hoje6)};
    // The bounds leave out the header at index 0 and the trailer at the last index.
    for (std::size_t i = 1; i + 1 < r400.size(); ++i) {
        const std::string& p = r400[i];
        // substr counts from 0, so these are columns 71 to 81 and 127 to 139. The value has two
        // implied decimals: 27,90 is 0000000002790.
        const std::string nosso = p.substr(70, 11), valor = p.substr(126, 13);
        std::string l(400, ' ');
        // The remittance value goes in twice, at 153 as the title's value and at 254 as the amount
        // paid, so an undamaged line settles the receivable in full. Today's date goes in at 111,
        // right after the occurrence code 06.
        for (auto [col, v] : std::initializer_list<std::pair<std::size_t, std::string>>{
                 {1, "102"}, {4, "11222333000181"}, {21, p.substr(20, 17)}, {71, nosso}, {83, p.substr(82, 1)},
                 {108, "9"}, {109, "06" + hoje6}, {117, "NF"}, {147, p.substr(120, 6)}, {153, valor},
                 {254, valor}, {296, hoje6}})
            l = Campo(l, col, v);
        // The damage is chosen by the number on the line and not by its position; stoi drops the
        // leading zeros.
        const int n = std::stoi(nosso);
        const int linha = static_cast<int>(ret400.size()) + 1;
        auto dano = [&](const char* campo) { danificadas.push_back({std::to_string(n), campo, linha, kBradesco}); };
        // Cases 3 and 4 cut or add 10 characters from column 201 on. Number and title value keep
        // their columns, but the amount paid moves from 254 to 244 or 264. The other cases keep
        // the length and spoil one field, leaving the rest of the line plausible. Numbers 1, 2 and
        // 12 fall to the default and stay whole.
        switch (n) {
            case 3: l.erase(200, 10), dano("registro de 390 posições"); break;
            case 4: l.insert(200, 10, '0'), dano("registro de 410 posições"); break;
            // A conversion that stopped at the letter would read 27 cents here.
            case 5: l = Campo(l, 254, "00000000027X0"), dano("valor pago com letra"); break;
            case 6: l = Campo(l, 254, "             "), dano("valor pago em branco"); break;
            case 7: l = Campo(l, 111, "3X" + hoje6.substr(2)), dano("data da ocorrência com letra"); break;
            // A zeroed date could end up stored as a very old payment date, which the checks for
            // dates before 1900 look for at the end.
            case 8: l = Campo(l, 111, "000000"), dano("data da ocorrência zerada"); break;
            case 9: l = Campo(l, 109, "  "), dano("código de ocorrência em branco"); break;
            // The amount paid at 254 is still good here, as it is in case 11, so the line has to
            // be turned down for a field other than the payment itself.
            case 10: l = Campo(l, 153, "0000000002X90"), dano("valor do título com letra"); break;
            case 11: l = Campo(l, 147, "31X299"), dano("vencimento com letra"); break;
            default: break;
        }
        ret400.push_back(l);
    }
    ret400.push_back(Campo(Campo(std::string(400, ' '), 1, "9"), 395, "000000"));
    // Sequence numbers go into columns 395 to 400 once the lines are final: index 1 gets 000002.
    // The 390 character record is left out because replace at 394 would throw on it; the 410
    // character one gets its number at the usual columns, not at its end.
    for (std::size_t i = 0; i < ret400.size(); ++i) {
        std::string sq = std::to_string(i + 1);
        if (ret400[i].size() >= 400) ret400[i].replace(394, 6, std::string(6 - sq.size(), '0') + sq);
    }

    // Banco do Brasil: a T and a U segment per remittance P segment, numbers 1-2 good, 3-8 damaged.
    const std::string lote = "0001";
    std::string h(240, ' ');
    for (auto [col, v] : std::initializer_list<std::pair<std::size_t, std::string>>{
             {1, "0010000"}, {8, "0"}, {18, "2"}, {19, "11222333000181"}, {33, "001234567"}, {53, "03456"}, {58, "7"},
             {59, "000000011223"}, {71, "0"}, {73, "LOJA"}, {143, "2"}, {144, hoje8}, {158, "000001"}})
        h = Campo(h, col, v);
    std::vector<std::string> ret240 = {h, Campo(Campo(Campo(std::string(240, ' '), 1, "001" + lote + "1"), 9, "T"), 14, " ")};
    // One counter runs through both segments: the first title takes 00001 for T and 00002 for U.
    int registro = 0;
    for (const auto& p : r240) {
        // Keeps the P segments of detail records. The size test comes first so that p[7] and p[13]
        // can be read.
        if (p.size() < 14 || p[7] != '3' || p[13] != 'P') continue;
        const std::string nosso = p.substr(37, 20), valor = p.substr(85, 15);
        // Skips the seven digits of the convênio and reads the ten after them: 12345670000000003
        // gives 3.
        const int n = std::stoi(nosso.substr(7, 10));
        // Counts up on each call, so it must be called once per segment and for T before U.
        auto num = [&] {
            std::string s = std::to_string(++registro);
            return std::string(5 - s.size(), '0') + s;
        };
        std::string t(240, ' '), u(240, ' ');
        for (auto [col, v] : std::initializer_list<std::pair<std::size_t, std::string>>{
                 {1, "001" + lote + "3"}, {9, num()}, {14, "T"}, {16, "06"}, {18, "03456"}, {24, "000000011223"},
                 {38, nosso}, {58, "1"}, {74, p.substr(77, 8)}, {82, valor}})
            t = Campo(t, col, v);
        for (auto [col, v] : std::initializer_list<std::pair<std::size_t, std::string>>{
                 {1, "001" + lote + "3"}, {9, num()}, {14, "U"}, {16, "06"}, {18, std::string(15, '0')},
                 {33, std::string(15, '0')}, {48, std::string(15, '0')}, {63, std::string(15, '0')}, {78, valor},
                 {93, valor}, {138, hoje8}, {146, hoje8}})
            u = Campo(u, col, v);
        const int linhaT = static_cast<int>(ret240.size()) + 1;
        auto dano = [&](const char* campo, int linha) { danificadas.push_back({std::to_string(n), campo, linha, kBrasil}); };
        // Half a title is damaged in each case while its other segment stays good, so the reader
        // must not settle from the good half. Numbers 1, 2 and 9 to 12 are left whole, which gives
        // the 6 settled titles expected below.
        switch (n) {
            case 3: u = Campo(u, 78, "00000000000027X"), dano("segmento U: valor pago com letra", linhaT + 1); break;
            case 4: u = Campo(u, 138, "3X" + hoje8.substr(2)), dano("segmento U: data com letra", linhaT + 1); break;
            case 5: u = Campo(u, 138, "00000000"), dano("segmento U: data zerada", linhaT + 1); break;
            case 6: t = Campo(t, 82, "00000000000002X"), dano("segmento T: valor do título com letra", linhaT); break;
            // The cut starts at column 101, so the amount paid at 78 is still in place but the
            // dates move from 138 and 146 to 128 and 136.
            case 7: u.erase(100, 10), dano("segmento U de 230 posições", linhaT + 1); break;
            case 8: t = Campo(t, 16, "  "), dano("segmento T: movimento em branco", linhaT); break;
            default: break;
        }
        ret240.push_back(t);
        ret240.push_back(u);
    }
    ret240.push_back(Campo(std::string(240, ' '), 1, "001" + lote + "5"));
    ret240.push_back(Campo(std::string(240, ' '), 1, "00199999"));

    const std::string bradesco = Junta(ret400), brasil = Junta(ret240);
    std::size_t nomeadas = 0, baixadasDanificadas = 0;
    // Failures are collected and reported after the summary line, so one run shows every damaged
    // line that went wrong.
    std::vector<std::string> falhas;

    // The other bank's file under each issuer: refused whole, nothing listed, nothing settled.
    for (auto [ced, conteudo] : {std::pair{kBrasil, bradesco}, std::pair{kBradesco, brasil}}) {
        boleto::TOrviBoleto b;
        Carrega(ced, b);
        const auto arq = Arquivo("OUTRO.RET", conteudo);
        f::RetornoService ret(tdb.Db(), 1);
        EXPECT_THROW(ret.Le(ced, b, arq), f::RetornoDeOutroCedente) << ced;
        EXPECT_EQ(b.ListadeBoletos().Count(), 0);
        // A refused file must stay where it was. It is deleted here because the next round uses
        // the same name.
        EXPECT_TRUE(sys::FileExists(arq));
        sys::DeleteFile(arq);
    }
    // These zeros mean something only before the right files are read.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO IS NOT NULL"), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL"), 0);

    // Both banks use numbers 1 to 12, so a lookup that left out the issuer would settle the wrong
    // bank's boletos.
    for (auto [ced, conteudo] : {std::pair{kBradesco, bradesco}, std::pair{kBrasil, brasil}}) {
        SCOPED_TRACE(ced);
        boleto::TOrviBoleto b;
        Carrega(ced, b);
        const auto arq = Arquivo(ced == kBradesco ? "CB010101.RET" : "IEDCBR01.RET", conteudo);
        f::RetornoService ret(tdb.Db(), 1);
        std::vector<f::TituloRetorno> titulos;
        try {
            titulos = ret.Le(ced, b, arq);
        } catch (const std::exception& e) {
            // A file that cannot be read is recorded as a failure and the loop still tries the
            // other bank.
            ADD_FAILURE() << e.what();
            continue;
        }
        // A line can be named in two ways: by its number when the reader could not read it, or as
        // a title that was read but carries a refusal text. Either one counts.
        std::set<int> linhasNomeadas;
        for (const auto& l : b.LinhasNaoLidas()) linhasNomeadas.insert(l.linha);
        std::set<std::string> recusados;
        // The round trip through a number drops leading zeros, so 00000000005 matches the "5" kept
        // in the damaged list.
        for (const auto& t : titulos)
            if (!t.recusa.empty()) recusados.insert(std::to_string(std::stoll(t.nossoNumero)));
        for (const auto& d : danificadas) {
            // Line numbers and boleto numbers overlap between the two files, so entries of the
            // other issuer must not be compared.
            if (d.cedente != ced) continue;
            // A CNAB 240 title is its T and U segments: either line named names it.
            const bool nomeada = linhasNomeadas.count(d.linha) || recusados.count(d.nosso) ||
                                 (ced == kBrasil && (linhasNomeadas.count(d.linha - 1) || linhasNomeadas.count(d.linha + 1)));
            if (nomeada) ++nomeadas;
            else falhas.push_back(std::to_string(ced) + " linha " + std::to_string(d.linha) + ": " + d.campo + " não nomeada");
        }
        // The doubled number exists at issuer 1 alone; the second half of the condition lets the
        // other bank pass.
        EXPECT_TRUE(recusados.count("12") || ced == kBrasil) << "the number two open boletos carry";
        ret.Importa(ced, b, arq);

        // The same file again: nothing more.
        const auto copia = Arquivo("COPIA.RET", conteudo);
        // The copy has another file name and a new component, so neither can be what stops the
        // second settlement.
        boleto::TOrviBoleto b2;
        Carrega(ced, b2);
        ret.Le(ced, b2, copia);
        EXPECT_EQ(ret.Importa(ced, b2, copia), 0) << "nothing counted twice";
    }
    // Settled, each in full and once: Bradesco's 1 and 2, Banco do Brasil's 1, 2 and 9 to 12.
    auto pagos = [&](int ced) {
        // Asks for both sides at once: the boleto has a payment date, and its receivable has one
        // too with exactly 27.90 paid. A half-written or doubled payment is not counted.
        return Int("SELECT COUNT(*) FROM BOLETOS B JOIN CONTAS_RECEBER R ON R.COD_CTR = B.COD_CTR WHERE B.COD_CEDENTE = :C"
                   " AND B.DATA_PAGAMENTO IS NOT NULL AND R.DTPAGTO_CTR IS NOT NULL AND R.VLRPAGO_CTR = 27.90",
                   {{"C", ced}});
    };
    EXPECT_EQ(pagos(kBradesco), 2);
    EXPECT_EQ(pagos(kBrasil), 6);
    for (const auto& d : danificadas) {
        const int ced = d.cedente;
        // Exactly one unpaid boleto must carry the number: 0 would mean it was paid. The
        // receivable is looked up by its computed code, so a payment that reached just one of the
        // two tables is found as well.
        if (Int("SELECT COUNT(*) FROM BOLETOS WHERE COD_CEDENTE = :C AND NOSSO_NUMERO = :N AND DATA_PAGAMENTO IS NULL",
                {{"C", ced}, {"N", d.nosso}}) != 1 ||
            Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE COD_CTR = :C AND DTPAGTO_CTR IS NOT NULL",
                {{"C", ced * 100 + std::stoi(d.nosso)}}) != 0) {
            ++baixadasDanificadas;
            falhas.push_back(std::to_string(ced) + " " + d.campo + " baixou o boleto " + d.nosso);
        }
    }
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE COD_CEDENTE = 1 AND NOSSO_NUMERO = '12' AND DATA_PAGAMENTO IS NULL"), 2)
        << "the line two boletos match settles neither";
    EXPECT_EQ(Int("SELECT COUNT(*) FROM BOLETOS WHERE DATA_PAGAMENTO < '1900-01-01'"), 0);
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR < '1900-01-01'"), 0);
    // 2 + 6 from the two banks. Any further receivable settled by mistake, such as 199, would
    // raise the count.
    EXPECT_EQ(Int("SELECT COUNT(*) FROM CONTAS_RECEBER WHERE DTPAGTO_CTR IS NOT NULL"), 8);
    std::cout << "[ dois bancos ] linhas danificadas " << danificadas.size() << ", nomeadas " << nomeadas
              << ", baixadas " << baixadasDanificadas << "; arquivos de remessa perdidos " << perdidas
              << "; números emitidos duas vezes 0\n";
    for (const auto& x : falhas) ADD_FAILURE() << x;
}

}  // namespace
