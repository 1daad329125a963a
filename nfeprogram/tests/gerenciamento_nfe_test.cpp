// The NF-e manager's rules as tables and its service on a database made from
// db/: the list by period or number, the reversal copy, the letter rows.
#include <nfeprogram/gerenciamento_nfe.h>
#include <nfeprogram/numeracao_nfe.h>

#include <common/cancela_nota.h>
#include <db/testing/temp_database.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace pdb = platform::db;
namespace sys = platform::sys;
using namespace nfeprogram;

// A short name for an empty place, so that each row of the table below reads as a picture of the
// five places.
constexpr int _ = kSemImagem;

// Place 0 tells sent from not sent, 1 is e-mail, 2 is cancelled or DEPEC, 3 is voided or letter,
// and 4 is problems. Where two states want one place the table fixes the winner: voided goes over
// the letter, and in a sent note DEPEC draws nothing.
TEST(EstadoNFe, ColumnsGiveTheFiveSlots) {
    struct Caso {
        const char* nome;
        // Filled by position, so the order of these columns in the struct matters: swapping two
        // text fields would still compile and change the meaning of each row.
        ColunasEstadoNFe c;  // transmitida, cancelado, inutilizado, email, correcao, chave, chave2, depec
        std::array<int, 5> slots;
    } casos[] = {
        {"not sent, empty flags", {"", "", "", "", "", "", "", 0}, {kImgNaoEnviada, _, _, _, _}},
        {"not sent N", {"N", "", "", "", "", "", "", 0}, {kImgNaoEnviada, _, _, _, _}},
        {"not sent in DEPEC", {"N", "", "", "", "", "", "", 1}, {kImgNaoEnviada, _, kImgDepec, _, _}},
        {"voided", {"N", "", "S", "", "", "", "", 0}, {kImgNaoEnviada, _, _, kImgInutilizada, _}},
        {"voided in DEPEC", {"", "", "S", "", "", "", "", 1}, {kImgNaoEnviada, _, kImgDepec, kImgInutilizada, _}},
        {"not sent: the sent-only flags draw nothing", {"N", "S", "", "S", "S", "", "NFe1", 0},
         {kImgNaoEnviada, _, _, _, _}},
        {"sent", {"S", "", "", "", "", "K", "NFeK", 0}, {kImgEnviada, _, _, _, _}},
        {"sent with padding", {"S ", " ", "", "", "", "K", "", 0}, {kImgEnviada, _, _, _, _}},
        {"sent and cancelled", {"S", "S", "", "", "", "K", "NFeK", 0}, {kImgEnviada, _, kImgCancelada, _, _}},
        {"sent and e-mailed", {"S", "", "", "S", "", "K", "NFeK", 0}, {kImgEnviada, kImgEmail, _, _, _}},
        {"sent with a letter", {"S", "", "", "", "S", "K", "NFeK", 0}, {kImgEnviada, _, _, kImgCorrecao, _}},
        {"sent, key lost", {"S", "", "", "", "", "  ", "NFeK", 0}, {kImgEnviada, _, _, _, kImgProblemas}},
        {"sent, no key and no id", {"S", "", "", "", "", "", " ", 0}, {kImgEnviada, _, _, _, _}},
        {"sent in DEPEC: no DEPEC icon", {"S", "", "", "", "", "K", "NFeK", 1}, {kImgEnviada, _, _, _, _}},
        {"sent and voided: voided over the letter", {"S", "", "S", "", "S", "K", "", 0},
         {kImgEnviada, _, _, kImgInutilizada, _}},
        {"everything", {"S", "S", "S", "S", "S", "", "NFeK", 1},
         {kImgEnviada, kImgEmail, kImgCancelada, kImgInutilizada, kImgProblemas}},
    };
    // Not stopped by a failure, so one run reports each row that differs, by its name.
    for (const auto& c : casos) EXPECT_EQ(IconesEstadoNFe(c.c), c.slots) << c.nome;
}

TEST(EstadoNFe, LegendTextsAndLetterIcons) {
    // Copied into pairs because the order of the entries counts as well as image and text: the
    // legend does not run by image number.
    std::vector<std::pair<int, std::string>> legenda;
    for (const auto& l : LegendaNFe()) legenda.emplace_back(l.imagem, l.legenda);
    EXPECT_EQ(legenda, (std::vector<std::pair<int, std::string>>{{1, "Notas Enviadas"},
                                                                 {2, "Enviado E-mail"},
                                                                 {0, "Nota Cancelada"},
                                                                 {4, "Possue Correção"},
                                                                 {5, "Com problemas"},
                                                                 {3, "Não Envidas"},
                                                                 {6, "Notas em DEPEC"},
                                                                 {7, "Nota Inutilizada"}}));
    auto t = TextosDoEstado({"S", "S", "S", "S", "", "", "", 0});
    EXPECT_EQ(t.transmitido, "TRANSMITIDA OK");
    EXPECT_EQ(t.cancelado, "CANCELADA");
    EXPECT_EQ(t.inutilizado, "INUTILIZADO");
    EXPECT_EQ(t.email, "EMAIL OK");
    EXPECT_EQ(TextosDoEstado({"S", "", "", "", "", "", "", 1}).transmitido, "TRANS. DEPEC");
    // A DEPEC note that was not sent has no text, unlike the sent one above. Neither 'N' nor a
    // blank counts as set. The four texts are joined so that one comparison shows them all to be
    // empty.
    t = TextosDoEstado({"N", "N", "", " ", "", "", "", 1});
    EXPECT_EQ(t.transmitido + t.cancelado + t.inutilizado + t.email, "");
    // The status is a letter code; an empty or unknown one gives -1, no icon, instead of falling
    // back on some other state.
    for (auto [s, i] : {std::pair{"A", 1}, {"S", 0}, {"N", 3}, {"C", 4}, {"", -1}, {"X", -1}})
        EXPECT_EQ(IconeCartaCorrecao(s), i) << s;
}

TEST(EstadoNFe, EditAndLetterPageRefusals) {
    // Sets the columns that the refusals depend on and leaves e-mail, letter, CHAVE2 and DEPEC
    // empty, so a result cannot come from those.
    auto nota = [](const char* tr, const char* canc, const char* inut, const char* chave, const char* prot) {
        NotaGerenciamentoNFe n;
        n.estado = {tr, canc, inut, "", "", chave, "", 0};
        n.protocolo = prot;
        return n;
    };
    // The voided note is also marked cancelled and not sent. Getting "NFe inutilizada!" for it
    // shows that voiding is tested before the other two, for the edit as for the letters page.
    const NotaGerenciamentoNFe livre = nota("N", "", "", "", ""), enviada = nota("S", "", "", "K", "P"),
                               cancelada = nota("S", "S", "", "K", "P"), inutilizada = nota("N", "S", "S", "", ""),
                               semChave = nota("S", "", "", " ", "P"), semProt = nota("S", "", "", "K", "");
    EXPECT_EQ(RecusaAlteracaoNFe(&livre), "");
    EXPECT_EQ(RecusaAlteracaoNFe(&enviada), "NFe não pode ser alterada!");
    EXPECT_EQ(RecusaAlteracaoNFe(&cancelada), "NFe Cancelada!");
    EXPECT_EQ(RecusaAlteracaoNFe(&inutilizada), "NFe inutilizada!");
    EXPECT_EQ(RecusaAlteracaoNFe(nullptr), "Selecione uma NFe!");
    // The letters page asks for the opposite of the edit: a note that was sent, with key and
    // protocol. The free note that may be edited is refused here.
    EXPECT_EQ(RecusaPaginaCartas(&enviada), "");
    EXPECT_EQ(RecusaPaginaCartas(&inutilizada), "NFe inutilizada!");
    EXPECT_EQ(RecusaPaginaCartas(&livre), "NFe não transmitida");
    EXPECT_EQ(RecusaPaginaCartas(&cancelada), "NFe Cancelada");
    // The key of this note is a single blank, which counts as no key.
    EXPECT_EQ(RecusaPaginaCartas(&semChave), "NFe sem chave de acesso");
    EXPECT_EQ(RecusaPaginaCartas(&semProt), "NFe sem protocolo");
    EXPECT_EQ(RecusaPaginaCartas(nullptr), "Selecione uma NFe!");

    auto carta = [](const char* status, const char* prot) {
        CartaCorrecaoNFe c;
        c.status = status;
        c.protocolo = prot;
        return c;
    };
    // What locks a letter is the status 'A' or 'C' together with a protocol. 'S' with a protocol
    // and 'C' without one can both still be changed.
    struct Caso {
        CartaCorrecaoNFe c;
        const char* recusa;
    } casos[] = {
        {carta("N", ""), ""},
        {carta("S", "135000000000001"), ""},  // a duplicate at the service can still change
        {carta("C", ""), ""},                 // no protocol: still the page's
        {carta("A", "135000000000001"), "Carta de correção ja foi envianda não pode ser alterada!"},
        {carta("C", "135000000000001"), "Carta de correção ja foi envianda não pode ser alterada!"},
    };
    for (const auto& c : casos) EXPECT_EQ(RecusaCarta(&enviada, &c.c), c.recusa) << c.c.status << c.c.protocolo;
    EXPECT_EQ(RecusaCarta(&enviada, nullptr), "Carta não selecionada!");
    // With the last argument true a missing letter is accepted, as when a new one is about to be
    // written. The note is still required, as the next line shows.
    EXPECT_EQ(RecusaCarta(&enviada, nullptr, true), "");
    EXPECT_EQ(RecusaCarta(nullptr, nullptr, true), "NFe não Selecionada");
    // The letter itself would pass; the note is refused for its blank key.
    EXPECT_EQ(RecusaCarta(&semChave, &casos[0].c), "NFe sem chave de acesso!");
}

TEST(EstornoNFe, CfopAndReferencedKey) {
    // Codes from 5000 on become 1102 and codes from 6000 on become 2102, whatever their last
    // digits: 5929 gives 1102 and 6108 gives 2102. Codes starting with 1, 2 or 7, and 0, stay as
    // they are.
    for (auto [de, para] : {std::pair{5102, 1102}, {6108, 2102}, {1102, 1102}, {5929, 1102}, {2102, 2102}, {7101, 7101},
                            {0, 0}})
        EXPECT_EQ(CfopDoEstorno(de), para) << de;
    const std::string k = "35260511222333000181550010000001231000011231";
    EXPECT_EQ(ChaveParaEstorno(k, ""), k);
    // Blanks around the key are cut off, and a valid key wins over the second argument, which here
    // holds no usable one.
    EXPECT_EQ(ChaveParaEstorno(" " + k + " ", "NFe99"), k);
    // Without a key the generated Id is used, with or without its "NFe" prefix. What is left must
    // look like a whole key: "NFe123" and "ABC" give an empty string.
    EXPECT_EQ(ChaveParaEstorno("", "NFe" + k), k);
    EXPECT_EQ(ChaveParaEstorno("", k), k);
    EXPECT_EQ(ChaveParaEstorno("", "NFe123"), "");
    EXPECT_EQ(ChaveParaEstorno("ABC", ""), "");
}

// ---- On a database

class Gerenciamento : public db::testing::DatabaseTest {
protected:
    // Runs on the default transaction and commits at once, so the services under test, which may
    // use transactions of their own, see the rows.
    void Sql(const std::string& sql, const pdb::Binds& binds = {}) {
        pdb::Query q(db());
        q.SetSQL(sql);
        for (const auto& [n, v] : binds) q.ParamByName(n).SetValue(v);
        q.ExecSQL();
        db().DefaultTransaction().Commit();
    }
    // A note of company `emp`, model `modelo`, issued `dias` days ago.
    void Nota(int cod, int emp, int numero, const char* modelo, int dias, const char* chave = "",
              const char* extra = "") {
        // An absent key is bound as an empty string, not as null, in both key columns. With a key,
        // CHAVE2 gets the same digits behind "NFe", so the two agree unless extra changes one.
        Sql("INSERT INTO NOTA_FISCAL (COD_NF, COD_EMP, NUMERO_NOTA_NF, SERIE_NOTA, CODIFICACAO_FISCAL, TIPO_NOTA_FISCAL, "
            "DATA_EMISSAO_NF, COD_CLI, VALOR_TOTAL_NF, CHAVE_ACESSO_NFE, CHAVE2, COD_TRA, VALOR_TOTAL_PROD_NF, "
            "INF_COMPL_NF, ESPECIE_NF, DEPEC, CORRECAO) VALUES (:C, :E, :N, '1', :M, 1, :D, 2, 55.8, :K, "
            ":K2, 1, 55.8, 'PEDIDO 9', 'CAIXA', 0, 'N')",
            {{"C", cod}, {"E", emp}, {"N", numero}, {"M", modelo}, {"D", pdb::Value::Date(sys::Date() - dias)}, {"K", chave},
             {"K2", *chave ? "NFe" + std::string(chave) : std::string()}});
        // Spliced into the statement as it is, so it must be a list of assignments. It runs after
        // the insert and can therefore override any column set there.
        if (*extra) Sql(std::string("UPDATE NOTA_FISCAL SET ") + extra + " WHERE COD_NF = " + std::to_string(cod));
    }
    // The rows differ in order and CFOP alone; product, quantity and values are constant, which
    // lets the copies be compared as plain text.
    void Item(int cod, int ordem, int cfop) {
        Sql("INSERT INTO ITENS_NOTA_FISCAL (COD_NF, ORDEM, COD_EMP, COD_PRO, COD_CFO, CST, UNIDADE, QUANT, UNIT, "
            "VALOR_TOTAL, ALIQ, CST_PIS, CSOSN) VALUES (:C, :O, 1, 2701, :F, '000', 'UN', 2, 27.9, 55.8, 18, '01', '102')",
            {{"C", cod}, {"O", ordem}, {"F", cfop}});
    }
    // Column and table are spliced in, so a call can also ask for an aggregate such as LIST(...)
    // or read from a subselect with an alias, as long as that has a COD_NF column. An absent value
    // gives "<null>".
    std::string Col(int cod, const std::string& coluna, const char* tabela = "NOTA_FISCAL", const char* extra = "") {
        const auto v = pdb::QueryValue(db(), "SELECT " + coluna + " FROM " + tabela + " WHERE COD_NF = :C" + extra,
                                       {{"C", cod}});
        return v ? v->AsString() : "<null>";
    }
    int Conta(const std::string& sql) { return static_cast<int>(pdb::QueryInt(db(), sql, {}, -1)); }
    // Keeps the order of the list, so comparing the codes checks which notes were found and how
    // they are sorted.
    static std::vector<int> Codigos(const std::vector<NotaGerenciamentoNFe>& l) {
        std::vector<int> r;
        for (const auto& n : l) r.push_back(n.codNf);
        return r;
    }
    const std::string kChave = "35260511222333000181550010000001231000011231";
};

TEST_F(Gerenciamento, ListByPeriodForTheCompanyOrByNumberOfAnyModel) {
    Nota(9001, 1, 7003, "55", 0);
    Nota(9002, 1, 7001, "55", 1);
    Nota(9003, 1, 7002, "65", 0);   // an NFC-e with a number of its own
    Nota(9004, 2, 7004, "55", 0);   // another company
    Nota(9005, 1, 7000, "55", 10);  // outside the period
    Nota(9006, 1, 7003, "65", 20);  // same number, another model, long ago
    // Note 9002 changes from a client to a supplier, so both sources of the addressee's name are
    // exercised.
    Sql("UPDATE NOTA_FISCAL SET COD_CLI = NULL, COD_FOR = (SELECT MIN(COD_FOR) FROM FORNECEDOR) WHERE COD_NF = 9002");
    const sys::TDateTime hoje = sys::Date();
    // Number 0 asks for the search by period, with both end days included: 9002 is from yesterday
    // and 9001 from today.
    const auto periodo = ListaGerenciamentoNFe(db(), 1, 0, hoje - 1, hoje);
    // Left out are 9003 for its model, 9004 for its company and 9005 for its date. 9002 comes
    // first; it has both the lower number and the earlier date.
    EXPECT_EQ(Codigos(periodo), (std::vector<int>{9002, 9001}));
    ASSERT_EQ(periodo.size(), 2u);
    const auto razao = pdb::QueryString(db(), "SELECT RAZAO_FOR FROM FORNECEDOR WHERE COD_FOR = "
                                              "(SELECT MIN(COD_FOR) FROM FORNECEDOR)");
    EXPECT_EQ(periodo[0].Destinatario(), razao);
    EXPECT_EQ(periodo[1].Destinatario(),
              pdb::QueryString(db(), "SELECT NOME_CLI FROM CLIENTE WHERE COD_CLI = 2"));
    EXPECT_EQ(periodo[1].valor, sys::Currency::FromString("55,8"));
    // With a number given, period and model no longer count: zeros are passed as dates, and 9006
    // is found though it is model 65 and 20 days old.
    EXPECT_EQ(Codigos(ListaGerenciamentoNFe(db(), 1, 7003, 0, 0)), (std::vector<int>{9001, 9006}));
    // Number 7004 exists, but in company 2; the search stays within the company asked for.
    EXPECT_TRUE(ListaGerenciamentoNFe(db(), 1, 7004, 0, 0).empty());
    EXPECT_TRUE(ListaGerenciamentoNFe(db(), 1, 0, hoje - 400, hoje - 300).empty());
    // Reading by code is bound to the company as well: 9004 is not found for company 1 and is
    // found for company 2.
    EXPECT_FALSE(NotaGerenciamentoPorCodigo(db(), 1, 9004));
    EXPECT_EQ(NotaGerenciamentoPorCodigo(db(), 2, 9004)->numero, 7004);
    // Read as the grid wants it: the same notes in the same order.
    const std::pair<int, std::pair<sys::TDateTime, sys::TDateTime>> buscas[] = {
        {0, {hoje - 1, hoje}}, {7003, {0, 0}}, {7004, {0, 0}}, {0, {hoje - 400, hoje - 300}}};
    // The four searches cover a filled period, a number with two notes, a number of another
    // company and an empty period, so the empty results are compared too.
    for (const auto& [numero, p] : buscas) {
        std::vector<NotaGerenciamentoNFe> lidas;
        pdb::MemDataSet ds;
        ds.AddFieldDef("COD_NF", pdb::DataType::Integer);
        ds.Fill(ListaGerenciamentoNFeAoLer(db(), 1, numero, p.first, p.second,
                                           [&](NotaGerenciamentoNFe n, std::vector<pdb::Value>& row) {
                                               // The data set has one field, so the row has just
                                               // position 0 to fill. The callback gets the note by
                                               // value and can move it into lidas.
                                               row[0] = pdb::Value(n.codNf);
                                               lidas.push_back(std::move(n));
                                           }));
        // Going to the last record makes the data set read through to the end, so lidas is
        // complete before the comparison even if the rows are fetched on demand.
        ds.Last();
        EXPECT_EQ(Codigos(lidas), Codigos(ListaGerenciamentoNFe(db(), 1, numero, p.first, p.second))) << numero;
    }
}

// A note cancelled in the back office before it was ever sent is listed as
// cancelled ("CANCELADA", the cancelled icon, no alteration), not as unsent.
TEST_F(Gerenciamento, ANoteCancelledInTheBackOfficeNeverSentIsListedAsCancelled) {
    Nota(9011, 1, 7011, "55", 0);
    Nota(9012, 1, 7012, "55", 0);  // unsent and open
    {
        pdb::Transaction t(db());
        pdb::TransactionScope escopo(t);
        // Cancels through the shared routine instead of setting the columns by hand, so the test
        // follows whatever that routine marks. The commit below makes it visible to the list.
        common::CancelaRegistrosDaNota(t, 9011, sys::DataRoot() + "cancela.log", "teste");
        escopo.Commit();
    }
    // Stops here if the routine did not mark the note, since the checks below would then say
    // nothing about the list.
    ASSERT_EQ(Col(9011, "CANCELADA_NF"), "S");
    const sys::TDateTime hoje = sys::Date();
    const auto l = ListaGerenciamentoNFe(db(), 1, 0, hoje, hoje);
    ASSERT_EQ(Codigos(l), (std::vector<int>{9011, 9012}));
    // For an unsent note STATUS_CANCELADO draws no icon, as the table of states above shows. A
    // note cancelled this way gets the cancelled icon in place 0, where the unsent one would
    // stand.
    EXPECT_EQ(IconesEstadoNFe(l[0].estado)[0], kImgCancelada);
    EXPECT_EQ(TextosDoEstado(l[0].estado).cancelado, "CANCELADA");
    EXPECT_EQ(RecusaAlteracaoNFe(&l[0]), "NFe Cancelada!");
    // The note that was not cancelled is the control: same day, same company, and it can still be
    // altered.
    EXPECT_EQ(IconesEstadoNFe(l[1].estado)[0], kImgNaoEnviada);
    EXPECT_EQ(TextosDoEstado(l[1].estado).cancelado, "");
    EXPECT_EQ(RecusaAlteracaoNFe(&l[1]), "");
}

TEST_F(Gerenciamento, ReversalCopiesHeaderAndItemsWithTheCfopTurned) {
    // The source gets sending marks, a protocol, an exit date and time and a justification, so
    // that finding those columns null in the copy proves they were dropped. It is three days old,
    // so a copied issue date would show.
    Nota(9101, 1, 7101, "55", 3, kChave.c_str(),
         "STATUS_TRANSMITIDA = 'S', STATUS_RETORNO = 'S', STATUS_EMAIL = 'S', PROTOCOLO_NFE = '135260000000001', "
         "HORA_SAIDA_NF = '10:00:00', DATA_SAIDA_NF = CURRENT_DATE, JUSTIFICATIVA_CANCEL_INUTIL = 'X'");
    // One item inside the state, one outside it and one that already has the turned code, to see
    // the three cases in one note.
    Item(9101, 1, 5102);
    Item(9101, 2, 6108);
    Item(9101, 3, 1102);
    // The highest number within company 1, model 55 and series 1. The reversal must take the next
    // one.
    const int maior = Conta("SELECT MAX(NUMERO_NOTA_NF) FROM NOTA_FISCAL WHERE COD_EMP = 1 AND "
                            "CODIFICACAO_FISCAL = '55' AND SERIE_NOTA = '1'");
    // GEN_ID with a step of 0 reads the generator without moving it, so the new note's code can be
    // foretold as gen + 1.
    const int gen = Conta("SELECT GEN_ID(GNT_COD_NOTA_FISCAL, 0) FROM RDB$DATABASE");
    int chamadas = 0;
    // The number is asked for through a callback that gets the reversal's transaction, so the
    // number and the note are committed or undone together.
    const int novo = DuplicarNotaNFe(db(), 1, 9101, "DEVOLUCAO DO CLIENTE", [&](pdb::Transaction& t, int emp) {
        ++chamadas;
        EXPECT_TRUE(t.InTransaction());  // inside the reversal's own transaction
        return ProximoNumeroNFe(t, emp);
    });
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(novo, gen + 1);
    EXPECT_EQ(Col(novo, "NUMERO_NOTA_NF"), std::to_string(maior + 1));
    EXPECT_EQ(Col(novo, "TIPO_NOTA_FISCAL"), "6");
    // CURRENT_DATE is passed as if it were a column, so both sides are turned into text by the
    // same path and can be compared.
    EXPECT_EQ(Col(novo, "DATA_EMISSAO_NF"), Col(novo, "CURRENT_DATE"));
    EXPECT_EQ(Col(novo, "CHAVE_NFE_ESTORNO"), kChave);
    EXPECT_EQ(Col(novo, "INFO_ESTORNO"), "DEVOLUCAO DO CLIENTE");
    // What belongs to the sending of the source must not pass to the copy, or the new note would
    // be listed as already sent.
    for (const char* c : {"CHAVE_ACESSO_NFE", "PROTOCOLO_NFE", "STATUS_TRANSMITIDA", "STATUS_RETORNO", "STATUS_EMAIL",
                          "STATUS_CANCELADO", "STATUS_INUTILIZADO", "CHAVE2", "JUSTIFICATIVA_CANCEL_INUTIL",
                          "HORA_SAIDA_NF", "DATA_SAIDA_NF"})
        EXPECT_EQ(Col(novo, c), "<null>") << c;
    for (const char* c : {"COD_EMP", "COD_CLI", "COD_TRA", "VALOR_TOTAL_NF", "VALOR_TOTAL_PROD_NF", "INF_COMPL_NF",
                          "ESPECIE_NF", "SERIE_NOTA", "CODIFICACAO_FISCAL", "DEPEC", "CORRECAO"})
        EXPECT_EQ(Col(novo, c), Col(9101, c)) << c;
    // The inner SELECT sorts by ORDEM before LIST joins the codes: 5102 became 1102, 6108 became
    // 2102, and 1102 stayed.
    EXPECT_EQ(Col(novo, "LIST(COD_CFO, ',')", "(SELECT COD_NF, COD_CFO FROM ITENS_NOTA_FISCAL ORDER BY ORDEM) X"),
              "1102,2102,1102");
    EXPECT_EQ(Col(novo, "LIST(QUANT || '/' || COD_PRO, ',')", "ITENS_NOTA_FISCAL"),
              Col(9101, "LIST(QUANT || '/' || COD_PRO, ',')", "ITENS_NOTA_FISCAL"));
    // The source is left as it was; a second reversal takes the next number.
    EXPECT_EQ(Col(9101, "LIST(COD_CFO, ',')", "(SELECT COD_NF, COD_CFO FROM ITENS_NOTA_FISCAL ORDER BY ORDEM) X"),
              "5102,6108,1102");
    // Called without the callback, so the default numbering is used. The first reversal took maior
    // + 1, so this one gets maior + 2.
    const int outro = DuplicarNotaNFe(db(), 1, 9101, "OUTRA");
    EXPECT_EQ(Col(outro, "NUMERO_NOTA_NF"), std::to_string(maior + 2));
    // A reversal of a reversal refers to its source by its generated Id.
    Sql("UPDATE NOTA_FISCAL SET CHAVE2 = 'NFe" + kChave.substr(0, 43) + "9' WHERE COD_NF = " + std::to_string(outro));
    // The Id given to this source differs from kChave in its last digit, 9 instead of 1. The
    // result therefore shows that the key came from CHAVE2 and not from the CHAVE_NFE_ESTORNO the
    // source carries.
    const int terceiro = DuplicarNotaNFe(db(), 1, outro, "TERCEIRA");
    EXPECT_EQ(Col(terceiro, "CHAVE_NFE_ESTORNO"), kChave.substr(0, 43) + "9");
}

TEST_F(Gerenciamento, ReversalFailureLeavesNothingAndRefusesANoteWithoutKey) {
    Nota(9201, 1, 7201, "55", 0, kChave.c_str());
    Item(9201, 1, 5102);
    Item(9201, 2, 5102);
    // Counted before the attempt, so that any header or item left behind by the failed copy shows
    // as a difference.
    const int notas = Conta("SELECT COUNT(*) FROM NOTA_FISCAL");
    const int itens = Conta("SELECT COUNT(*) FROM ITENS_NOTA_FISCAL");
    // Asks for the next number and rolls back, so that looking at it does not use it up.
    const int proximo = [&] {
        pdb::Transaction t(db());
        const int n = ProximoNumeroNFe(t, 1);
        t.Rollback();
        return n;
    }();
    // The second item's copy fails after the header was written.
    Sql("CREATE EXCEPTION E_TESTE_ESTORNO 'item recusado'");
    // Lets the header and the first item of the copy through and fails on the second, so there is
    // something to undo. The source's own code is exempt from the rule.
    Sql("CREATE TRIGGER T_TESTE_ESTORNO FOR ITENS_NOTA_FISCAL BEFORE INSERT AS BEGIN "
        "IF (NEW.COD_NF <> 9201 AND NEW.ORDEM = 2) THEN EXCEPTION E_TESTE_ESTORNO; END");
    try {
        DuplicarNotaNFe(db(), 1, 9201, "X");
        // Reached when nothing was thrown; without this line a reversal that went through would
        // pass unnoticed.
        ADD_FAILURE() << "the reversal went through";
    } catch (const std::exception& e) {
        // The database's message must reach the caller, since the window shows it as the reason.
        EXPECT_NE(std::string(e.what()).find("item recusado"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM NOTA_FISCAL"), notas);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM ITENS_NOTA_FISCAL"), itens);
    {  // the number was given back
        pdb::Transaction t(db());
        // The same number as before the attempt: the failed reversal did not leave a gap in the
        // numbering.
        EXPECT_EQ(ProximoNumeroNFe(t, 1), proximo);
        t.Rollback();
    }
    // Made without a key, so CHAVE2 is empty as well and there is nothing the reversal could refer
    // to.
    Nota(9202, 1, 7202, "55", 0);
    try {
        DuplicarNotaNFe(db(), 1, 9202, "X");
        ADD_FAILURE() << "a reversal without a key";
    } catch (const ErroEstornoNFe& e) {
        EXPECT_STREQ(e.what(), "NFe sem chave de acesso");
    }
    // Note 9201 has a key and belongs to company 1; asked for company 2, it is refused like a note
    // that cannot be reversed.
    EXPECT_THROW(DuplicarNotaNFe(db(), 2, 9201, "X"), ErroEstornoNFe);  // another company's note
    // The one extra note is 9202, written by the test itself; neither refusal added any.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM NOTA_FISCAL"), notas + 1);
}

TEST_F(Gerenciamento, LettersNumberedFromTheHighestWithThePreviousText) {
    Nota(9301, 1, 7301, "55", 0, kChave.c_str(), "STATUS_TRANSMITIDA = 'S', PROTOCOLO_NFE = '1'");
    // Gives the number and the starting text for the next letter. With no letter yet the number is
    // 1 and the text is empty, without the heading for earlier corrections.
    auto n = PreparaNovaCarta(db(), 9301);
    EXPECT_EQ(n.seq, 1);
    EXPECT_EQ(n.textoInicial, "");
    // The key is passed with blanks around it and must be stored without them, as the check on
    // cartas[1] shows.
    const int c1 = GravaNovaCarta(db(), 9301, " " + kChave + " ", sys::EncodeDate(2026, 5, 10), "PESO 10 KG");
    n = PreparaNovaCarta(db(), 9301);
    EXPECT_EQ(n.seq, 2);
    EXPECT_EQ(n.textoInicial, " | CORRECOES ANTERIORES : PESO 10 KG");
    // Saved with the text that was proposed plus the new correction, the way the window does it,
    // so the latest letter holds the whole of the corrections.
    const int c2 = GravaNovaCarta(db(), 9301, kChave, sys::EncodeDate(2026, 5, 11), n.textoInicial + " E COR AZUL");
    auto cartas = CartasDaNota(db(), 9301);
    ASSERT_EQ(cartas.size(), 2u);
    EXPECT_EQ(cartas[0].cod, c2);  // highest first
    EXPECT_EQ(cartas[0].seq, 2);
    EXPECT_EQ(cartas[1].cod, c1);
    EXPECT_EQ(cartas[1].chave, kChave);
    EXPECT_EQ(cartas[1].status, "N");
    EXPECT_EQ(sys::FormatDateTime("dd/mm/yyyy", cartas[1].data), "10/05/2026");
    // Edit and delete: an accepted letter with its protocol is refused by the service too.
    AlteraCarta(db(), c1, sys::EncodeDate(2026, 5, 12), "PESO 11 KG");
    // Index 1 is letter 1, because the highest number comes first; the edit does not change that
    // order.
    EXPECT_EQ(CartasDaNota(db(), 9301)[1].correcao, "PESO 11 KG");
    Sql("UPDATE NOTA_FISCAL_CCE SET STATUS_TRANSMITIDA = 'A', PROTOCOLO = '135' WHERE COD = :C", {{"C", c1}});
    // The rule of the page is kept in the service too, so a letter accepted while the page was
    // open cannot be altered or deleted through it.
    EXPECT_THROW(AlteraCarta(db(), c1, sys::Date(), "Y"), ErroCartaNFe);
    EXPECT_THROW(ExcluiCarta(db(), c1), ErroCartaNFe);
    Sql("UPDATE NOTA_FISCAL_CCE SET STATUS_TRANSMITIDA = 'S', PROTOCOLO = '135' WHERE COD = :C", {{"C", c2}});
    // Status 'S' with the same protocol does not lock the letter, so this deletion must go
    // through.
    ExcluiCarta(db(), c2);
    EXPECT_EQ(CartasDaNota(db(), 9301).size(), 1u);
    // The next number is the highest one left plus 1. With letter 2 deleted that is 1 + 1 = 2, so
    // the number is used again.
    EXPECT_EQ(PreparaNovaCarta(db(), 9301).seq, 2);
}

TEST(ArquivosCarta, FilesFoundWithoutRegardToCase) {
    sys::TempFolder p("cce-arq");
    const std::string k = "35260511222333000181550010000001231000011231";
    // Both folders end with a slash, as the file names are joined to them directly.
    const std::string nfe = p.Path() + "NFe/", ev = p.Path() + "Ev/";
    sys::ForceDirectories(nfe);
    sys::ForceDirectories(ev);
    // Nothing is there yet, so both flags are false and the path is the expected name: the prefix,
    // the key and the sequence in two digits, 3 giving "03".
    auto a = ArquivosDaCarta(nfe, ev, k, 3);
    EXPECT_FALSE(a.nfeExiste);
    EXPECT_FALSE(a.eventoExiste);
    EXPECT_EQ(a.evento, ev + "110110" + k + "03-ProcEventoNFe.xml");
    // The stream is a temporary and is closed at the end of the statement, so the file is complete
    // before the next search.
    std::ofstream(nfe + k + "-nfe.xml") << "x";
    std::ofstream(ev + "110110" + k + "03-procEventoNFe.xml") << "x";  // as the component saves it
    a = ArquivosDaCarta(nfe, ev, k, 3);
    EXPECT_TRUE(a.nfeExiste);
    EXPECT_TRUE(a.eventoExiste);
    // The path comes back spelled as on the disk, with a small p, not as first proposed. On a file
    // system that tells case apart the proposed name would not open.
    EXPECT_EQ(a.evento, ev + "110110" + k + "03-procEventoNFe.xml");
    EXPECT_EQ(a.nfe, nfe + k + "-nfe.xml");

    // Not in its issue date's folder: in the year folders, this year's or last year's.
    const std::string aut = p.Path() + "Autorizadas/";
    sys::ForceDirectories(aut + "2026");
    std::ofstream(aut + "2026/" + k + "-nfe.xml") << "x";
    sys::ForceDirectories(p.Path() + "Vazia");
    // The issue date's folder is empty, so the year folders are tried: for 2027 these are 2027 and
    // 2026, and the file is in the second.
    a = ArquivosDaCarta(p.Path() + "Vazia/", ev, k, 3, aut, 2027);
    EXPECT_TRUE(a.nfeExiste);
    EXPECT_EQ(a.nfe, aut + "2026/" + k + "-nfe.xml");
    // For 2028 the search goes back to 2027 at most, so the file in 2026 is out of reach.
    a = ArquivosDaCarta(p.Path() + "Vazia/", ev, k, 3, aut, 2028);
    EXPECT_FALSE(a.nfeExiste);
    // When nothing is found the path falls back on the first folder, not on a year folder, so a
    // message can name the place where the file was expected.
    EXPECT_EQ(a.nfe, p.Path() + "Vazia/" + k + "-nfe.xml");
}

}  // namespace
