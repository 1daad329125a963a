// The manual purchase on a database made from db/: the header through its
// procedure, the duplicate-number warning across companies, items with
// their stock, finalisation into the entries book (one line per group, the
// header's substitution on every ST line, one record per entry), and the
// delete of a whole entry.
#include <backoffice/purchases/entradas.h>
#include <backoffice/purchases/livro.h>

#include "compras_fixture.h"

#include <platform/sys/datetime.h>

namespace {

using namespace backoffice::purchases;
using platform::sys::Currency;
using platform::sys::EncodeDate;

// Amounts are given as decimal text, so none passes through a binary floating-point value.
Currency M(const char* s) { return Currency::FromString(s); }

// Both services work on the one temporary database, so what the entry service stores is what the
// book service reads when it generates a record. The declaration order matters: tdb has to exist
// before the three members built from it.
class Entradas : public ::testing::Test {
protected:
    void SetUp() override { b.Cadastros(); }

    // Headers differ only in number and company. The 30 of substitution on a base of 300 is what
    // the finalisation test looks for on the ST lines. No entry type is set, and the header test
    // expects P in the stored row.
    CabecalhoGravar Cabecalho(const std::string& numero, int emp = 1) {
        CabecalhoGravar c;
        c.codEmp = emp;
        c.codFor = 901;
        c.codigoES = 1;
        c.emissao = EncodeDate(2026, 12, 10);
        c.entrada = EncodeDate(2026, 12, 11);
        c.total = M("1100");
        c.totalProdutos = M("1000");
        c.icmsSub = M("30");
        c.baseSub = M("300");
        c.numero = numero;
        c.serie = "1";
        c.modelo = "55";
        return c;
    }
    // Stores one line for company 1 the way the tests need it: the values are calculated first,
    // then saved with the item. The cost starts equal to the unit price, which is what the cost
    // recalculation later changes.
    void Item(int ent, int ordem, int pro, int grupo, int cfop, const char* quant, const char* unit,
              const char* bcr = "0") {
        ItemGravar i;
        i.codEnt = ent;
        i.codEmp = 1;
        i.ordem = ordem;
        i.codPro = pro;
        i.local = 1;
        i.grupo = grupo;
        i.cfop = cfop;
        i.cst = "000";
        i.quant = M(quant);
        i.unit = M(unit);
        i.custo = M(unit);
        // The group picks rate and type together: 91 is TRI at 18 %, 93 is ISE, and any other
        // group is ST, both without a rate. Groups 92 and 95 are therefore two separate ST groups.
        // The initialiser is positional, so a field added to ItemEntrada in the middle would shift
        // these values.
        ItemEntrada e{i.quant, i.unit, {}, {}, {}, {}, M(bcr), grupo == 91 ? M("18") : Currency(),
                      grupo == 91 ? "TRI" : grupo == 93 ? "ISE" : "ST"};
        i.percIcms = e.aliquota;
        i.percBcr = e.bcr;
        i.valores = CalculaItem(e, {});
        s.GravaItem(i, true);
    }

    db::testing::TempDatabase tdb;
    backoffice::purchases::testing::ComprasBanco b{tdb};
    EntradaService s{tdb.Db()};
    LivroEntradasService livro{tdb.Db()};
};

TEST_F(Entradas, CabecalhoPeloProcedimentoEAvisoDeDocumento) {
    const int a = s.InsereCabecalho(Cabecalho("001234"));
    const int c = s.InsereCabecalho(Cabecalho("9912345", 2));
    EXPECT_GT(a, 0);
    // The second header belongs to company 2 and still takes the very next code.
    EXPECT_EQ(c, a + 1);  // one generator for every company
    EXPECT_EQ(b.Um("SELECT CODIGO_ES || '/' || TIPO_ENT || '/' || TOTAL_ENT FROM ENTRADAS WHERE COD_ENT = " +
                   std::to_string(a)),
              "1/P/1100.00");
    // Both 001234 and 9912345 contain 1234, one at its end and one in its middle, and they belong
    // to different companies.
    const auto v = s.DocumentosExistentes("1234");
    ASSERT_EQ(v.size(), 2u);  // any company, the number only containing the text
    // The entry code is padded with blanks to six columns: a one-digit code gets five blanks, a
    // two-digit one four.
    EXPECT_EQ(LinhasDocumentoExistente(v),
              "[1] " + std::to_string(a) + std::string(6 - std::to_string(a).size(), ' ') +
                  "  001234  DISTRIBUIDORA MODELO LTDA            R$   1.100,00\n"
                  "[2] " + std::to_string(c) + std::string(6 - std::to_string(c).size(), ' ') +
                  "  9912345  DISTRIBUIDORA MODELO LTDA            R$   1.100,00\n");
    EXPECT_TRUE(s.DocumentosExistentes("555").empty());
    EXPECT_TRUE(s.DentroEstado(901, 1));
    EXPECT_FALSE(s.DentroEstado(902, 1));
    EXPECT_EQ(s.BuscaLocalEstoque(1), 1);
}

TEST_F(Entradas, ItensComEstoqueEBcr) {
    const int e = s.InsereCabecalho(Cabecalho("77"));
    EXPECT_EQ(s.Ordem(e), 1);
    Item(e, 1, 9001, 91, 1102, "36", "5", "12");
    Item(e, 2, 9002, 92, 1403, "10", "3");
    EXPECT_EQ(s.Ordem(e), 3);
    // 18 % on the reduced base of 120 gives 21.60, the same tax as 12 % on the full 180.
    EXPECT_EQ(b.Um("SELECT BASE_CALCULO FROM ITENS_ENTRADA WHERE ORDEM = 1"), "120");  // 180 × 12 / 18
    EXPECT_EQ(b.Um("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 9001"), "36");
    s.ExcluiItem(e, 1);
    EXPECT_EQ(b.Um("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 9001"), "0");
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_ENTRADA"), 1);
}

TEST_F(Entradas, FinalizacaoLancaUmaLinhaPorGrupo) {
    const int e = s.InsereCabecalho(Cabecalho("4321"));
    Item(e, 1, 9001, 91, 1102, "10", "50");   // TRI 500
    Item(e, 2, 9001, 91, 1102, "2", "50");    // same group: same line
    Item(e, 3, 9002, 93, 1910, "10", "10");   // ISE 100
    Item(e, 4, 9002, 92, 1403, "10", "20");   // ST 200
    Item(e, 5, 9002, 95, 2403, "10", "10");   // a second ST group
    // Generation reads the stored items, so they must all be saved before this call. It returns
    // the code of the book record, which is not the entry's code.
    const int reg = livro.GerarSintegra(e, 1);
    EXPECT_EQ(livro.RegistroDaEntrada(e), reg);
    const auto r = livro.Le(reg);
    // The book keeps the CNPJ and the state registration as digits only, although the supplier's
    // own row holds them with punctuation.
    EXPECT_EQ(r.cnpj, "11222333000181");
    EXPECT_EQ(r.inscricao, "110042490114");
    EXPECT_EQ(r.emitente, "T");
    EXPECT_EQ(r.numero, 4321);
    // Five items make four lines: the two of group 91 share one, while 93, 92 and 95 get one each.
    // The two ST groups are not merged.
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_ENTRADAS WHERE CODIGO = " + std::to_string(reg)), 4);
    // 10 × 50 plus 2 × 50 gives 600, all of it taxed, so total and base are equal and nothing is
    // exempt.
    EXPECT_EQ(b.Um("SELECT VALOR_TOTAL || '/' || BASE_CALCULO || '/' || ISENTA_NAO_TRIBUTADA FROM"
                   " ITENS_REGISTRO_LIVRO_ENTRADAS WHERE CFOP = 1102"),
              "600.00/600.00/0.00");
    // An exempt item's 100 goes to the exempt column and must not also appear under OUTRAS.
    EXPECT_EQ(b.Um("SELECT ISENTA_NAO_TRIBUTADA || '/' || OUTRAS FROM ITENS_REGISTRO_LIVRO_ENTRADAS WHERE CFOP = 1910"),
              "100.00/0.00");
    // Both ST lines carry the header's substitution values.
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_ENTRADAS WHERE ICMS_RETIDO = 30 AND"
                      " BASE_CALCULO_RETIDO = 300 AND OUTRAS > 0"),
              2);

    // Rebuilding keeps one record with the current items.
    s.ExcluiItem(e, 5);
    // Item 5 was the only one in group 95, so the second generation has three lines to write. The
    // count over the whole lines table also proves that the first record's four lines are gone.
    const int novo = livro.GerarSintegra(e, 1);
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS WHERE CODIGO_ENTRADA = " + std::to_string(e)), 1);
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_ENTRADAS"), 3);
    // The record gets a new code each time it is rebuilt, so a code kept from before no longer
    // finds it; RegistroDaEntrada looks it up by entry.
    EXPECT_NE(novo, reg);
}

TEST_F(Entradas, GeracaoQueFalhaNaoDeixaRegistroNemLinhas) {
    auto c = Cabecalho("SEM-NUMERO");  // the book's number is a whole number
    const int e = s.InsereCabecalho(c);
    // A valid item gives the generation a line to write, so the zero counts below cover the lines
    // as well as the header record.
    Item(e, 1, 9001, 91, 1102, "1", "10");
    EXPECT_ANY_THROW(livro.GerarSintegra(e, 1));
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM REGISTRO_LIVRO_ENTRADAS"), 0);
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_REGISTRO_LIVRO_ENTRADAS"), 0);
}

TEST_F(Entradas, ExclusaoLevaLinhasContasERegistro) {
    const int e = s.InsereCabecalho(Cabecalho("500"));
    Item(e, 1, 9001, 91, 1102, "12", "10");
    livro.GerarSintegra(e, 1);
    // This instalment has no payment date, so it does not block the delete and has to disappear
    // with the entry.
    b.Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, COD_ENTRADA, VALOR_CTP) VALUES (1, 1, 1, " +
          std::to_string(e) + ", 1100)");
    b.Sql("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, COD_ENTRADA, VALOR_CTP, DTPAGTO_CTP) VALUES"
          " (2, 1, 1, " + std::to_string(e) + ", 10, '2026-12-12')");
    EXPECT_ANY_THROW(s.ExcluiEntrada(e));  // a paid instalment: refused, nothing removed
    EXPECT_EQ(b.Conta("SELECT COUNT(*) FROM ITENS_ENTRADA"), 1);
    // The refused delete must leave the stock at 12 too, not only the rows.
    EXPECT_EQ(b.Um("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 9001"), "12");
    b.Sql("DELETE FROM CONTAS_PAGAR WHERE COD_CPT = 2");
    s.ExcluiEntrada(e);
    // These counts have no WHERE: the test made a single entry, so each table has to be completely
    // empty.
    for (const char* t : {"ENTRADAS", "ITENS_ENTRADA", "CONTAS_PAGAR", "REGISTRO_LIVRO_ENTRADAS",
                          "ITENS_REGISTRO_LIVRO_ENTRADAS"})
        EXPECT_EQ(b.Conta(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
    EXPECT_EQ(b.Um("SELECT ESTOQUE FROM ESTOQUE WHERE COD_PRO = 9001"), "0");
}

TEST_F(Entradas, RecalculoDeCustos) {
    auto c = Cabecalho("600");
    const int e = s.InsereCabecalho(c);
    Item(e, 1, 9001, 91, 1102, "10", "50");
    Item(e, 2, 9002, 92, 1403, "10", "30");
    // The 800 of goods is 10 × 50 + 10 × 30. The stored header says 1000 and has no freight, so
    // the expected results can only come from the values passed here.
    CabecalhoEntrada cab{M("800"), Currency(), Currency(), M("40"), M("30"), false, true, false};
    EXPECT_TRUE(s.RecalculaCustos(e, cab).empty());
    // 30 over the 300 of the ST item: 10 %, its cost 33; freight share 40/800 of the goods.
    EXPECT_EQ(b.Um("SELECT PERC_ST || '/' || CUSTO || '/' || FRETE FROM ITENS_ENTRADA WHERE ORDEM = 2"),
              "10.0000/33.0000/15.0000");
    // This line is not ST, so its cost stays 50. Its freight share is 5 % of 500, that is 25,
    // against 5 % of 300, or 15, for the other. FRETE holds the share of the whole line and is not
    // added into the unit cost.
    EXPECT_EQ(b.Um("SELECT PERC_ST || '/' || CUSTO || '/' || FRETE FROM ITENS_ENTRADA WHERE ORDEM = 1"),
              "0.0000/50.0000/25.0000");
}

TEST(PagarGancho, RegistraAChamadaAteOFinanceiroChegar) {
    // The list of calls outlives a single test, so the checks count from its present size instead
    // of from zero.
    const auto antes = ChamadasContasPagar().size();
    PropostaContasPagar p;
    p.codEnt = 7;
    AbreLancamentoContasPagar(p);
    ASSERT_EQ(ChamadasContasPagar().size(), antes + 1);
    EXPECT_EQ(ChamadasContasPagar().back().codEnt, 7);
    int recebido = 0;
    // Once a handler is set the proposal goes to it and is not added to the list, which is why the
    // size is still antes + 1 at the end.
    DefineLancamentoContasPagar([&](const PropostaContasPagar& x) { recebido = x.codEnt; });
    AbreLancamentoContasPagar(p);
    // The handler holds a reference to the local recebido, so it has to be removed before the test
    // returns.
    DefineLancamentoContasPagar({});
    EXPECT_EQ(recebido, 7);
    EXPECT_EQ(ChamadasContasPagar().size(), antes + 1);
}

}  // namespace

namespace {

// What the entries-book register shows: a record's lines by ORDEM with the
// CFOP's name, the consult by company, period and CNPJ, and the supplier of
// a CNPJ as stored.
TEST_F(Entradas, RegistroLinhasConsultaEFornecedor) {
    // Records 7 and 8 belong to company 1, on consecutive days and from different suppliers; 9
    // shares the day and supplier of 7 but belongs to company 2. Each filter of the consult
    // therefore has a record to leave out.
    b.Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, DATA, COD_FOR, CNPJ, CODIFICACAO_FISCAL, NUMERO_NOTA, EMITENTE,"
          " VALOR_TOTAL, SITUACAO, CODIGO_EMPRESA) VALUES (7, '2026-12-10', 901, '11222333000181', '01', 1, 'T', 80, 'N', 1)");
    b.Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, DATA, COD_FOR, CNPJ, CODIFICACAO_FISCAL, NUMERO_NOTA, EMITENTE,"
          " VALOR_TOTAL, SITUACAO, CODIGO_EMPRESA) VALUES (8, '2026-12-11', 902, '33000167000101', '55', 2, 'T', 90, 'N', 1)");
    b.Sql("INSERT INTO REGISTRO_LIVRO_ENTRADAS (CODIGO, DATA, COD_FOR, CNPJ, CODIFICACAO_FISCAL, NUMERO_NOTA, EMITENTE,"
          " VALOR_TOTAL, SITUACAO, CODIGO_EMPRESA) VALUES (9, '2026-12-10', 901, '11222333000181', '01', 3, 'T', 99, 'N', 2)");
    // The lines go in as 2, 1, 3, so the sorted result cannot come from insertion order.
    b.Sql("INSERT INTO ITENS_REGISTRO_LIVRO_ENTRADAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, CODIGO_EMPRESA) VALUES (7, 2, 2102, 30, 1)");
    b.Sql("INSERT INTO ITENS_REGISTRO_LIVRO_ENTRADAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, CODIGO_EMPRESA) VALUES (7, 1, 1102, 50, 1)");
    b.Sql("INSERT INTO ITENS_REGISTRO_LIVRO_ENTRADAS (CODIGO, ORDEM, CFOP, VALOR_TOTAL, CODIGO_EMPRESA) VALUES (7, 3, 1999, 0, 1)");
    // Flattens an open query into text, with bars between fields and a blank between rows, and
    // closes it so that the next case can open the same q.
    auto linhas = [](platform::db::Query& q, std::initializer_list<const char*> campos) {
        std::string r;
        for (; !q.Eof(); q.Next()) {
            std::string l;
            for (const char* c : campos) l += (l.empty() ? "" : "|") + q.FieldByName(c).AsString();
            r += (r.empty() ? "" : " ") + l;
        }
        q.Close();
        return r;
    };
    platform::db::Query q(tdb.Db());
    // Both ends of the period count: from dez to onze finds 7 and 8, and onze to onze still finds
    // 8.
    const auto dez = EncodeDate(2026, 12, 10), onze = EncodeDate(2026, 12, 11);
    struct Caso {
        const char* nome;
        std::function<void()> abre;
        std::initializer_list<const char*> campos;
        const char* esperado;
    } casos[] = {
        {"lines by order, an unknown CFOP without name", [&] { LeLinhasLivro(q, 7); }, {"ORDEM", "CFOP", "NOME_CFO"},
         "1|1102|CFOP 1102 2|2102|CFOP 2102 3|1999|"},
        {"a record without lines", [&] { LeLinhasLivro(q, 8); }, {"ORDEM"}, ""},
        {"the company's records of the period", [&] { ConsultaRegistrosLivro(q, 1, dez, onze, ""); },
         {"CODIGO", "RAZAO_FOR"}, "7|DISTRIBUIDORA MODELO LTDA 8|ATACADO DO SUL SA"},
        {"one day", [&] { ConsultaRegistrosLivro(q, 1, onze, onze, ""); }, {"CODIGO"}, "8"},
        {"one CNPJ", [&] { ConsultaRegistrosLivro(q, 1, dez, onze, "11222333000181"); }, {"CODIGO"}, "7"},
        {"another company", [&] { ConsultaRegistrosLivro(q, 2, dez, onze, ""); }, {"CODIGO"}, "9"},
        {"a CNPJ that is not a value but text", [&] { ConsultaRegistrosLivro(q, 1, dez, onze, "' OR 1=1 --"); },
         {"CODIGO"}, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The query is opened only here, one case at a time, because all the lambdas share q.
        c.abre();
        EXPECT_EQ(linhas(q, c.campos), c.esperado);
    }
    tdb.Db().DefaultTransaction().Commit();

    const auto f = FornecedorDoCnpj(tdb.Db(), "11.222.333/0001-81");
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->codFor, 901);
    // The registration comes back with its punctuation, as the supplier's row has it, unlike the
    // digits written to the book.
    EXPECT_EQ(f->razao + "/" + f->inscricao + "/" + f->uf, "DISTRIBUIDORA MODELO LTDA/110.042.490.114/SP");
    EXPECT_FALSE(FornecedorDoCnpj(tdb.Db(), "11222333000181").has_value());  // stored masked
    EXPECT_FALSE(FornecedorDoCnpj(tdb.Db(), "").has_value());
}

}  // namespace
