/*
 * Opens a service order, prices and saves its lines, merges another open order into it and closes
 * it, with a printed report when there is a printer. Abre sets codigo_ and sequencia_, and the
 * line, merge and closing methods work on the order those fields name, so Abre comes first and
 * Limpa ends the round. The SQL and the field lists are here, while saving, cancelling, copying
 * and searching go through helpers that the pre-sale code uses too. Fecha ties the parts together:
 * it reads the lines with Itens, adds them up with Totais, prints and then writes the closing.
 */
#include "pos/paf/ordem_servico.h"
#include "pos/paf/leitura.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/util/text.h>

#include <stdexcept>
#include <vector>

namespace pos::paf {

using namespace leitura;

std::string JuntaOrdemServico(ContextoJanelas& dm, int codigo, std::int64_t sequenciaOutra) {
    // All in one transaction: a step that fails leaves both orders as they were,
    // and says which step it was.
    const char* erro = "Erro ao buscar o código da OS";
    // erro is moved on before each step, so the single catch returns the text of the step that
    // threw; the exception's own text is dropped.
    try {
        TransactionScope scope(dm.IBTransaction());
        Query q(dm.IBDatabaseServer());
        // The other order must be open, not yet transferred, of this company and not the target
        // itself. An order merged once is therefore not found again, which would copy its lines a
        // second time.
        const int outra = CodigoDAV(q,
                                    "SELECT CODIGO FROM ORDEM_SERVICO WHERE SEQUENCIA_DAV = :SEQ AND DATA_FECHAMENTO IS "
                                    "NULL AND COALESCE(FLAG_TRANSFERIDA, 0) = 0 AND COD_EMP = :EMP AND CODIGO <> :COD",
                                    {{"SEQ", std::int64_t{sequenciaOutra}}, {"EMP", dm.sessao.CodEmp}, {"COD", codigo}});
        if (outra < 1) return "OS não encontrada";

        erro = "Erro ao buscar os itens da OS";
        CopiaLinhasDAV(dm, q,
                       {"SELECT COALESCE(MAX(ORDEM), 0) FROM ITENS_ORDEM_SERVICO WHERE CODIGO = :C",
                        "SELECT ORDEM FROM ITENS_ORDEM_SERVICO WHERE CODIGO = :C ORDER BY ORDEM",
                        "INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO, DESCONTO, COD_EMP, COD_VEND, QUANT, "
                        "VALOR, PRODUTO_PROMOCAO, CANCELADO) SELECT :DESTINO, :ORDEM, COD_PRO, DESCONTO, :EMP, "
                        "COD_VEND, QUANT, VALOR, PRODUTO_PROMOCAO, CANCELADO FROM ITENS_ORDEM_SERVICO WHERE CODIGO = "
                        ":ORIGEM AND ORDEM = :O"},
                       codigo, outra);
        // The other order's history, then its own number.
        erro = "Erro ao gravar na tabela ordem_servico_anterior";
        // NOT EXISTS skips numbers the target's history already holds. If the source lists 100 and
        // 101 and the target has 101, one row is added, for 100.
        q.SetSQL("INSERT INTO ORDEM_SERVICO_ANTERIOR (CODIGO, SEQUENCIA_DAV) SELECT :DESTINO, A.SEQUENCIA_DAV FROM "
                 "ORDEM_SERVICO_ANTERIOR A WHERE A.CODIGO = :OUTRA AND NOT EXISTS (SELECT 1 FROM "
                 "ORDEM_SERVICO_ANTERIOR B WHERE B.CODIGO = :DESTINO2 AND B.SEQUENCIA_DAV = A.SEQUENCIA_DAV)");
        Liga(q, {{"DESTINO", codigo}, {"OUTRA", outra}, {"DESTINO2", codigo}});
        q.ExecSQL();
        // Matching on both columns makes a pair that is already there be rewritten instead of
        // listed twice.
        q.SetSQL("UPDATE OR INSERT INTO ORDEM_SERVICO_ANTERIOR (CODIGO, SEQUENCIA_DAV) VALUES (:COD, :SEQ) MATCHING "
                 "(CODIGO, SEQUENCIA_DAV)");
        Liga(q, {{"COD", codigo}, {"SEQ", std::int64_t{sequenciaOutra}}});
        q.ExecSQL();
        erro = "Erro ao atualizar a OS";
        // The source keeps its own lines and gets no closing date; this flag is what takes it out
        // of the search at the top.
        q.SetSQL("UPDATE ORDEM_SERVICO SET FLAG_TRANSFERIDA = 1 WHERE CODIGO = :COD");
        Liga(q, {{"COD", outra}});
        q.ExecSQL();
        // Lines, history and flag become permanent together here; an earlier exit keeps none of
        // them.
        scope.Commit();
    } catch (const std::exception&) {
        return erro;
    }
    return "";
}

namespace {

// Blank text goes to the database as null, not as an empty string; other text goes trimmed.
void TextoOuNulo(Query& q, const char* p, const std::string& t) {
    if (util::Trim(t).empty()) q.ParamByName(p).Clear();
    else q.ParamByName(p).SetAsString(util::Trim(t));
}

}  // namespace

// Returns the report as text lines, ready for the printer. Sequencia and Placa go in as given, so
// the caller formats the number beforehand; the other header fields are trimmed here.
std::vector<std::string> LinhasOrdemServicoECF(const TDadosImpressaoOS& d, const std::vector<TItemDAV>& itens) {
    const std::string regua(48, '-');
    std::vector<std::string> l{"DOCUMENTO AUXILIAR DE VENDA - ORDEM DE SERVIÇO",
                               " ",
                               "Número..: " + d.Sequencia,
                               "Cliente.: " + util::Trim(d.Cliente),
                               "CNPJ/CFP: " + util::Trim(d.CnpjCliente),
                               "Forma...: " + util::Trim(d.Forma),
                               regua,
                               "Marca  : " + util::Trim(d.Marca),
                               "Modelo : " + util::Trim(d.Modelo),
                               "Ano Fab: " + util::Trim(d.Ano) + "    Placa: " + d.Placa,
                               "Renavam: " + util::Trim(d.Renavam),
                               regua,
                               "Item       Descrição       Qtd    Valor    Total",
                               regua};
    for (const std::string& s : LinhasItensDAV(itens)) l.push_back(s);
    // Without earlier orders the heading is left out too, and the items are followed directly by
    // the footer.
    if (!d.Anteriores.empty()) {
        l.push_back("DAV-OS ANTERIORES");
        for (std::int64_t a : d.Anteriores) l.push_back("Número..: " + NumeroDAVOrcamento(a));
    }
    for (const std::string& s : RodapeDAV()) l.push_back(s);
    return l;
}

// The procedure inserts the order and answers with one row holding its key and DAV number, so it
// is read with Open rather than run with ExecSQL. A failure leaves as a runtime_error with the
// cause after a carriage return.
int TOrdemServicoDAV::Abre(const TCabecalhoOS& c) {
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        q.SetSQL("SELECT * FROM SP_INSERT_ORDEM_SERVICO(:DATA_ABERTURA , :CODIGO_MARCA, :CODIGO_MODELO, "
                 ":ANO_FABRICACAO, :PLACA, :RENAVAM, :COD_CLI, :COD_TPV, :NUMERO_SERIE, :COD_CAI, :COD_EMP)");
        q.ParamByName("DATA_ABERTURA").SetAsDate(c.Data);
        q.ParamByName("CODIGO_MARCA").SetAsInteger(c.CodMarca);
        q.ParamByName("CODIGO_MODELO").SetAsInteger(c.CodModelo);
        // A year not given is passed as null, so it stays distinct from a year of 0.
        if (c.AnoFabricacao) q.ParamByName("ANO_FABRICACAO").SetAsInteger(*c.AnoFabricacao);
        else q.ParamByName("ANO_FABRICACAO").Clear();
        q.ParamByName("PLACA").SetAsString(c.Placa);
        TextoOuNulo(q, "RENAVAM", c.Renavam);
        q.ParamByName("COD_CLI").SetAsInteger(c.CodCli);
        q.ParamByName("COD_TPV").SetAsInteger(c.CodTpv);
        TextoOuNulo(q, "NUMERO_SERIE", c.NumeroSerie);
        q.ParamByName("COD_CAI").SetAsInteger(dm_.sessao.CodCaixa);
        q.ParamByName("COD_EMP").SetAsInteger(dm_.sessao.CodEmp);
        q.Open();
        // Without a row there is no key to work with. The throw skips the Commit, and its text
        // ends up after the carriage return in the message built below.
        if (q.Eof()) throw std::runtime_error("sem resposta");
        const int cod = q.FieldByName("CODIGO").AsInteger();
        const std::int64_t seq = q.FieldByName("SEQUENCIA").AsInt64();
        q.Close();
        scope.Commit();
        // The members change after the Commit, so a failed opening leaves the object on the order
        // it had before.
        codigo_ = cod;
        sequencia_ = seq;
    } catch (const std::exception& e) {
        throw std::runtime_error("Erro ao Gravar a OS\r" + std::string(e.what()));
    }
    return codigo_;
}

std::string TOrdemServicoDAV::GravaItem(int ordem, int codPro, int codVend, Currency quant, Currency valor,
                                        Currency desconto, bool promocao) {
    // The first failed check returns its message before the database is touched. Quantity and
    // price must be above zero; an order not yet opened (codigo_ 0) or a missing product gives the
    // general message.
    if (quant <= Currency()) return "Digite a Quantidade";
    if (valor <= Currency()) return "Digite o Valor Unitário";
    if (codVend == 0) return "Digite o Código do Vendedor";
    if (codigo_ == 0 || codPro == 0) return "Erro ao Gravar o Item";
    // Insert and update share the names P1 to P9. P2 is missing from the values because the line
    // number comes from ordem or, for a new line, from the first query: 4 after a highest ORDEM of
    // 3, and 1 in an empty order. The update leaves cancelled lines alone.
    return GravaLinhaDAV(
        dm_,
        {"SELECT COALESCE(MAX(ORDEM), 0) + 1 FROM ITENS_ORDEM_SERVICO WHERE CODIGO = :C",
         "INSERT INTO ITENS_ORDEM_SERVICO (CODIGO, ORDEM, COD_PRO,     DESCONTO, COD_EMP, COD_VEND, QUANT, VALOR, "
         "PRODUTO_PROMOCAO, CANCELADO) VALUES(:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, 0)",
         "UPDATE ITENS_ORDEM_SERVICO SET COD_PRO = :P3, DESCONTO = :P4, COD_EMP = :P5, COD_VEND = :P6, QUANT = :P7, "
         "VALOR = :P8,        PRODUTO_PROMOCAO = :P9 WHERE CODIGO = :P1 AND ORDEM = :P2 AND COALESCE(CANCELADO, 0) = 0",
         "P2"},
        codigo_, ordem,
        {{"P1", codigo_}, {"P3", codPro}, {"P4", desconto}, {"P5", dm_.sessao.CodEmp}, {"P6", codVend}, {"P7", quant},
         {"P8", valor}, {"P9", promocao ? "S" : "N"}});
}

std::string TOrdemServicoDAV::PrecoProduto(int pro, int codTpv, std::string& nome, Currency& valor, bool& promocao) {
    std::string erro;
    try {
        // The sale type is handed to TabelaPreco before TabelaPrecoPrazo is read below; keep that
        // order.
        dm_.TabelaPreco(codTpv);
        TransactionScope scope(dm_.IBTransaction());
        Query q(dm_.IBDatabaseServer());
        q.SetSQL("SELECT COD_PRO, NOME_PRO, ATIVO_PRO, VALOR_PRO, PROMOCAO_PRO, PRECO_PRAZO_PRO FROM PRODUTO WHERE "
                 "COD_PRO = :CODPRO");
        q.ParamByName("CODPRO").SetAsInteger(pro);
        q.Open();
        // Code 0, a missing row and a product whose ATIVO_PRO is not "S" share one message. In
        // this branch and the next, nome, valor and promocao keep what the caller passed.
        if (pro == 0 || q.Eof() || Aparado(q, "ATIVO_PRO") != "S") erro = "Produto nao Cadastrado ou Desativado";
        else if (Moeda(q, "VALOR_PRO") == Currency()) erro = "Produto sem valor";
        else {
            nome = Aparado(q, "NOME_PRO");
            const Currency prazo = Moeda(q, "PRECO_PRAZO_PRO");
            // With VALOR_PRO 10, PRECO_PRAZO_PRO 12 and PROMOCAO_PRO 8, a term sale gives 12 and
            // promocao false; another sale gives 10 and promocao true. The promotional price
            // itself is not returned.
            promocao = dm_.TabelaPrecoPrazo != 1 && Moeda(q, "PROMOCAO_PRO") > Currency();
            // A term price of 0 would leave the line without a price the form lets one type.
            valor = dm_.TabelaPrecoPrazo == 1 && prazo > Currency() ? prazo : Moeda(q, "VALOR_PRO");
        }
        q.Close();
        scope.Commit();
    } catch (const std::exception&) {
        erro = "Produto não Cadastrado";
    }
    return erro;
}

// The line is flagged, not deleted: it keeps its ORDEM, and Totais leaves it out.
std::string TOrdemServicoDAV::CancelaItem(int ordem) {
    return CancelaLinhaDAV(dm_, "UPDATE ITENS_ORDEM_SERVICO SET CANCELADO = 1 WHERE CODIGO = :C AND ORDEM = :ORDEM",
                           codigo_, ordem);
}

// The inner joins decide which lines come back, and Fecha totals exactly those, so a change to
// them changes the closing total.
std::vector<TItemOS> TOrdemServicoDAV::Itens() {
    return LeLinhasDAV<TItemOS>(
        dm_,
        "SELECT I.*, P.NOME_PRO, P.DESC_CUPOM,  V.NOME_VEND, T.SERVICO FROM ITENS_ORDEM_SERVICO I INNER JOIN "
        "PRODUTO P ON (P.COD_PRO = I.COD_PRO) INNER JOIN TIPO_PRODUTO T ON (P.CODIGO_TIPO = T.CODIGO) INNER "
        "JOIN VENDEDOR V ON (V.COD_VEND = I.COD_VEND) WHERE I.CODIGO = :COD ORDER BY I.ORDEM",
        codigo_, [](Query& q, TItemOS& i) {
            i.CodVend = q.FieldByName("COD_VEND").AsInteger();
            LeTextos(q, i,
                     {{"NOME_PRO", &TItemOS::Nome}, {"DESC_CUPOM", &TItemOS::Descricao}, {"NOME_VEND", &TItemOS::Vendedor}});
            LeMoedas(q, i,
                     {{"QUANT", &TItemOS::Quantidade}, {"VALOR", &TItemOS::Valor}, {"DESCONTO", &TItemOS::Desconto}});
            // Any value other than "N", an empty one included, counts the line as a service.
            i.Servico = Aparado(q, "SERVICO") != "N";
        });
}

TTotaisOS TOrdemServicoDAV::Totais(const std::vector<TItemOS>& itens) {
    // Each line is rounded to four decimals, half to even, before it is added, so the totals are
    // sums of rounded lines. Services of 2 x 50 with a discount of 5 and products of 1 x 30 give
    // Servicos 100, Produtos 30, Desconto 5 and a Total() of 125.
    TTotaisOS t;
    for (const TItemOS& i : itens) {
        if (i.Cancelado) continue;
        (i.Servico ? t.Servicos : t.Produtos) += (i.Quantidade * i.Valor).RoundHalfEven(4);
        t.Desconto += i.Desconto;
    }
    return t;
}

std::string TOrdemServicoDAV::Junta(const std::string& numero) {
    const std::string n = util::Trim(numero);
    if (n.empty()) return "Digite o Número da OS";
    // Up to 18 digits fit a 64-bit integer, so stoll below cannot overflow, and the digit test
    // keeps it from throwing on other text.
    if (n.size() > 18 || n.find_first_not_of("0123456789") != std::string::npos) return "OS não encontrada";
    // The comparison is by number, so "0012" is also recognised as order 12 itself.
    if (std::stoll(n) == sequencia_) return "Verifique o Número da OS";
    return JuntaOrdemServico(dm_, codigo_, std::stoll(n));
}

// The report is printed before the closing is written, because the closing stores the report's
// COO. If printing throws, the order stays open.
Currency TOrdemServicoDAV::Fecha(TFiscalECF* ecf) {
    const std::vector<TItemOS> itens = Itens();
    const Currency total = Totais(itens).Total();
    if (total <= Currency()) throw std::runtime_error("Ordem de Serviço sem itens");
    int coo = 0;
    if (ecf && !ecf->SemImpressora()) {
        TDadosImpressaoOS d;
        d.Sequencia = NumeroDAVOrcamento(sequencia_);
        {
            // This transaction ends before the report is printed, so this method holds none of its
            // own while the printer works.
            TransactionScope scope(dm_.IBTRServer());
            Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
            // Left joins keep the row when the customer, sale type, make or model is missing.
            q.SetSQL("SELECT C.NOME_CLI, C.CNPJ_CLI, T.NOME_TPV, M.DESCRICAO AS MARCA, D.DESCRICAO AS MODELO, "
                     "O.ANO_FABRICACAO, O.PLACA, O.RENAVAM FROM ORDEM_SERVICO O LEFT JOIN CLIENTE C ON (C.COD_CLI = "
                     "O.COD_CLI) LEFT JOIN TIPO_VENDA T ON (T.COD_TPV = O.COD_TPV) LEFT JOIN MARCAS M ON (M.CODIGO = "
                     "O.CODIGO_MARCA) LEFT JOIN MODELOS D ON (D.CODIGO = O.CODIGO_MODELO) WHERE O.CODIGO = :C");
            q.ParamByName("C").SetAsInteger(codigo_);
            q.Open();
            if (!q.Eof()) {
                using D = TDadosImpressaoOS;
                LeTextos(q, d, {{"NOME_CLI", &D::Cliente}, {"CNPJ_CLI", &D::CnpjCliente}, {"NOME_TPV", &D::Forma},
                                {"MARCA", &D::Marca}, {"MODELO", &D::Modelo}, {"RENAVAM", &D::Renavam}});
                d.Ano = Texto(q, "ANO_FABRICACAO");
                d.Placa = Texto(q, "PLACA");
            }
            q.Close();
            q.SetSQL("SELECT SEQUENCIA_DAV FROM ORDEM_SERVICO_ANTERIOR WHERE CODIGO = :CODIGO ORDER BY SEQUENCIA_DAV");
            q.ParamByName("CODIGO").SetAsInteger(codigo_);
            q.Open();
            for (; !q.Eof(); q.Next()) d.Anteriores.push_back(q.Fields(0).AsInt64());
            q.Close();
            scope.Commit();
        }
        // Copies just the TItemDAV part of each line, which is what the report's item block takes;
        // seller and product code stay behind.
        const std::vector<TItemDAV> linhas(itens.begin(), itens.end());
        coo = ImprimeRelatorioDAV(dm_, *ecf, "OS", LinhasOrdemServicoECF(d, linhas));
    }
    try {
        TransactionScope scope(dm_.IBTRServer());
        Query q(dm_.IBDatabaseServer(), dm_.IBTRServer());
        // coo is still 0 here when no report was printed.
        GravaFechamentoDAV(dm_, q, "ORDEM_SERVICO", total, coo, codigo_);
        scope.Commit();
    } catch (const std::exception&) {
        throw std::runtime_error("Erro ao atualizar a OS");
    }
    return total;
}

std::vector<TLinhaConsOS> ConsultaOrdensServico(ContextoJanelas& dm, int tipo, std::int64_t sequencia, sys::TDateTime inicio,
                                                sys::TDateTime fim) {
    std::vector<TLinhaConsOS> r;
    // tipo picks a WHERE text by its position, so the list must keep its order. The inner joins
    // leave out orders whose customer or sale type is not on record.
    ConsultaDAV(dm, dm.IBTRServer(),
                "SELECT O.*, C.NOME_CLI, T.NOME_TPV FROM ORDEM_SERVICO O INNER JOIN CLIENTE C ON (C.COD_CLI = "
                "O.COD_CLI) INNER JOIN TIPO_VENDA T ON (T.COD_TPV = O.COD_TPV)",
                {" WHERE O.SEQUENCIA_DAV = :SEQ AND O.COD_EMP = :CODEMP",
                 " WHERE O.DATA_ABERTURA BETWEEN :DATAINI AND :DATAFIN  AND O.COD_EMP = :CODEMP ORDER BY O.CODIGO",
                 " WHERE O.DATA_FECHAMENTO BETWEEN :DATAINI AND :DATAFIN  AND O.COD_EMP = :CODEMP ORDER BY O.CODIGO"},
                tipo, sequencia, inicio, fim, [&r](Query& q) {
        TLinhaConsOS l;
        l.Codigo = q.FieldByName("CODIGO").AsInteger();
        l.Sequencia = q.FieldByName("SEQUENCIA_DAV").IsNull() ? 0 : q.FieldByName("SEQUENCIA_DAV").AsInt64();
        // A null flag counts as not transferred, the same reading as the COALESCE in
        // JuntaOrdemServico.
        l.Transferida = !q.FieldByName("FLAG_TRANSFERIDA").IsNull() && q.FieldByName("FLAG_TRANSFERIDA").AsInteger() == 1;
        l.Abertura = Data(q, "DATA_ABERTURA");
        l.Total = Moeda(q, "TOTAL");
        LeTextos(q, l, {{"NOME_CLI", &TLinhaConsOS::Cliente}, {"NOME_TPV", &TLinhaConsOS::TipoVenda}});
        l.COOVenda = Inteiro(q, "COO_VENDA");
        r.push_back(l);
    });
    return r;
}

}  // namespace pos::paf
