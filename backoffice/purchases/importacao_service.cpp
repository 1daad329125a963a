/*
 * Carries a supplier's NF-e from its working sets into the database. Processa looks up the
 * supplier and products and lists what is missing; the Cadastra methods and Associa fill those
 * gaps; Salva then checks the signature and writes header, items, stock and payables in one
 * transaction. ProgramaNFe() switches between two ways of working: keeping the note's own tax
 * values, or recalculating them from the product's entry taxation. The company code, the signature
 * settings and the warning left by the last signature check are shared through the object.
 */
#include "backoffice/purchases/importacao_service.h"

#include <backoffice/purchases/codigos.h>

#include <algorithm>
#include <ctime>
#include <optional>

#include <common/data_helpers.h>
#include <fiscal/nfe/exceptions.h>
#include <fiscal/nfe/readers/nfexmlreader.h>
#include <fiscal/nfe/webservices/orvinfe.h>
#include <platform/cert/xmlsign.h>
#include <platform/xml/document.h>
#include <platform/db/lookup.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/format.h>
#include <platform/sys/ini.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

namespace backoffice::purchases {

namespace db = platform::db;
using platform::util::Trim;

namespace {

const Currency kZero;
const Currency kCem(100);

// A NULL rate or value counts as zero, so the arithmetic that follows needs no null checks.
Currency Moeda(db::Field& f) { return f.IsNull() ? Currency() : Currency::FromDouble(f.AsFloat()); }

}  // namespace

// Draws the next code from a generator and moves it past the table's highest code when it lags
// behind. With 120 in the table and the generator at 100, the step is 120 - 100 + 1 = 21 and the
// code is 121; with the generator at 130 the step is 1 and the code is 131. The three names become
// part of the SQL text, as identifiers cannot be bound, so they must be fixed in the code.
// Firebird generators ignore rollback, so a failed import leaves a gap in the codes.
int ProximoCodigo(db::Transaction& t, const std::string& gerador, const std::string& tabela,
                  const std::string& coluna) {
    db::Query q(t.Owner(), t);
    q.SetSQL("SELECT COALESCE(MAX(" + coluna + "), 0), GEN_ID(" + gerador + ", 0) FROM " + tabela);
    q.Open();
    const std::int64_t maior = q.Fields(0).AsInt64(), atual = q.Fields(1).AsInt64();
    q.Close();
    q.SetSQL("SELECT GEN_ID(" + gerador + ", " + std::to_string(atual < maior ? maior - atual + 1 : 1) +
             ") FROM RDB$DATABASE");
    q.Open();
    const int cod = q.Fields(0).AsInteger();
    q.Close();
    return cod;
}

// The register keeps the document masked, as CadastraFornecedor writes it, so the search value
// goes through the same mask. Where several suppliers share a document the lowest code wins.
// Processa reads zero as not registered.
int ImportacaoService::VerificaFor(const FornecedorXml& f) {
    return static_cast<int>(db::QueryInt(
        db_,
        "SELECT FIRST 1 COD_FOR FROM FORNECEDOR WHERE CNPJ_FOR = :CNPJ ORDER BY COD_FOR",
        {{"CNPJ", MascaraCPFCNPJ(f.cnpj)}}));
}

// In the NF-e program an all-digit code loses its leading zeros: "000123" becomes "123" and "0000"
// becomes "0", while "00A1" stays as it is. Links are both written and searched through this
// method, so a change to the rule would stop stored links from matching.
std::string ImportacaoService::CodigoFornecedor(const std::string& codigo) const {
    const std::string c = Trim(codigo);
    if (!ProgramaNFe() || c.empty() || !std::all_of(c.begin(), c.end(), [](char x) { return x >= '0' && x <= '9'; }))
        return codigo;
    const auto p = c.find_first_not_of('0');
    return p == std::string::npos ? "0" : c.substr(p);
}

std::vector<ProblemaImportacao> ImportacaoService::Processa(DadosNotaXml& d, int& codFor, const LinhaXml* linhaFiscal,
                                                            CodigosFiscais* fiscais) {
    std::vector<ProblemaImportacao> p;
    // The supplier must be known before the products are searched, because the supplier's own
    // product codes mean something only together with it. Zero leaves the barcode as the one way
    // to match. In the problem list the last value is the line number, with 0 for a problem of the
    // whole note.
    codFor = VerificaFor(d.fornecedor);
    if (codFor == 0) p.push_back({"FORNECEDOR", "NÃO ENCONTRADO", "CADASTRAR", 0});
    if (ProgramaNFe() && linhaFiscal && fiscais) VerificaIcmsCfop(*linhaFiscal, *fiscais, p);
    VerificaProd(d.linhas, codFor, p);
    return p;
}

void ImportacaoService::VerificaProd(std::vector<LinhaXml>& linhas, int codFor, std::vector<ProblemaImportacao>& p) {
    db::Transaction t(db_);
    db::TransactionScope s(t);
    // One statement each, prepared once for all the lines.
    db::Query porEan(db_, t), porCodigo(db_, t);
    porEan.SetSQL("SELECT FIRST 1 COD_PRO, QUANT_UNIDADE_ENTRADA FROM PRODUTO WHERE CODIGO_BARRA_PRO = :EAN");
    porCodigo.SetSQL("SELECT FIRST 1 C.CODIGO_LOCAL, P.QUANT_UNIDADE_ENTRADA FROM CODIGOS_FORNECEDORES C"
                     " INNER JOIN PRODUTO P ON (P.COD_PRO = C.CODIGO_LOCAL)"
                     " WHERE C.COD_FORNECEDOR = :FOR AND C.CODIGO_FORN = :COD ORDER BY C.COD");
    // Runs a query whose parameters are already bound, and closes it on both outcomes so that it
    // can be bound again for the next line. A product with no pack quantity counts one to one.
    // When nothing is found the line is left untouched.
    auto acha = [](db::Query& q, LinhaXml& l) {
        q.Open();
        const bool achou = !q.Eof();
        if (achou) {
            l.codLocal = q.Fields(0).AsInteger();
            l.fator = q.Fields(1).IsNull() ? Currency(1) : q.Fields(1).AsCurrency();
        }
        q.Close();
        return achou;
    };
    for (auto& l : linhas) {
        bool achou = false;
        // An empty barcode ("SEM GTIN" included) names no product.
        if (!l.ean.empty()) {
            porEan.ParamByName("EAN").SetAsString(l.ean);
            achou = acha(porEan, l);
        }
        // The supplier's code is tried only after the barcode fails, and with several links for
        // the same code the oldest COD decides.
        if (!achou && codFor > 0) {
            Liga(porCodigo, {{"FOR", codFor}, {"COD", CodigoFornecedor(l.codigo)}});
            achou = acha(porCodigo, l);
        }
        // A line linked earlier by hand or by registration keeps its product even if neither
        // search finds it now, so running the check again does not report it a second time.
        if (!achou && l.codLocal <= 0)
            p.push_back({"PRODUTO", "NÃO ENCONTRADO COD: " + l.codigo, "CADASTRAR", l.seq});
    }
    s.Commit();
}

int ImportacaoService::CadastraFornecedor(const FornecedorXml& f) {
    db::Transaction t(db_);
    db::Query cod(db_, t);
    // The insert runs inside the callback with the code the helper hands over, on the same
    // transaction `t`. The document is stored masked, which is what lets VerificaFor find this
    // supplier on the next check.
    return common::GravaComProximoCodigo("FORNECEDOR", "COD_FOR", cod, t, [&](int codigo) {
        db::Query q(db_, t);
        q.SetSQL("INSERT INTO FORNECEDOR (COD_FOR, FJ_FOR, RAZAO_FOR, END_FOR, BAI_FOR, CID_FOR, CEP_FOR, EST_FOR,"
                 " CNPJ_FOR, INSC_FOR, TEL_FOR, NUM_FOR, CODIGO_IBGE) VALUES (:COD, :FJ, :RAZAO, :ENDE, :BAI, :CID,"
                 " :CEP, :UF, :CNPJ, :INSC, :TEL, :NUM, :IBGE)");
        Liga(q, {{"COD", codigo}, {"FJ", f.fj}, {"RAZAO", f.razao}, {"ENDE", f.endereco}, {"BAI", f.bairro},
                  {"CID", f.cidade}, {"CEP", f.cep}, {"UF", f.uf}, {"CNPJ", MascaraCPFCNPJ(f.cnpj)},
                  {"INSC", f.insc}, {"TEL", f.tel}, {"NUM", f.numero}, {"IBGE", f.ibge}});
        q.ExecSQL();
    });
}

// Returns the code of a unit of measure, creating the unit when the description is new. Trimming
// before both the search and the insert keeps "UN " and "UN" from becoming two units.
int ImportacaoService::BuscaMedida(const std::string& descricao) {
    const std::string d = Trim(descricao);
    if (const auto cod = db::QueryInt(
        db_,
        "SELECT FIRST 1 CODIGO FROM UNIDADE_MEDIDA WHERE DESCRICAO = :D ORDER BY CODIGO",
        {{"D", d}});
        cod > 0)
        return static_cast<int>(cod);
    db::Transaction t(db_);
    db::Query cod(db_, t);
    return common::GravaComProximoCodigo("UNIDADE_MEDIDA", "CODIGO", cod, t, [&](int codigo) {
        db::Query q(db_, t);
        q.SetSQL("INSERT INTO UNIDADE_MEDIDA (CODIGO, DESCRICAO) VALUES (:C, :D)");
        Liga(q, {{"C", codigo}, {"D", d}});
        q.ExecSQL();
    });
}

int ImportacaoService::CadastraProduto(LinhaXml& l, int codFor) {
    // This comes before the product's transaction is opened, because a missing unit is inserted
    // through a transaction of its own.
    const int unidade = BuscaMedida(l.medida);
    std::string padrao[4];
    if (const auto r = db::QueryRow(db_,
                                    "SELECT PADROES_ICMS_D, PADROES_ICMS_F, PADROES_CFOP_D, PADROES_CFOP_F FROM "
                                    "PARAMETROS WHERE COD_EMP = :EMP",
                                    {{"EMP", codEmp_}}))
        for (int i = 0; i < 4; ++i) padrao[i] = Trim(r->At(i).AsString());
    // A default that is blank, or a company without a parameter row, ends up as NULL instead of
    // reaching StrToInt.
    auto inteiro = [](const std::string& s) { return s.empty() ? db::Value::Null() : db::Value(platform::sys::StrToInt(s)); };
    // A two-digit CST gets the origin in front, so origin 1 with "60" gives "160". A three-digit
    // CSOSN has no such form and takes "040".
    const std::string cst = l.cst.size() == 2 ? std::to_string(l.orig) + l.cst : "040";
    db::Transaction t(db_);
    db::Query cod(db_, t);
    const int novo = common::GravaComProximoCodigo("PRODUTO", "COD_PRO", cod, t, [&](int codigo) {
        db::Query q(db_, t);
        q.SetSQL(
            "INSERT INTO PRODUTO (COD_PRO, COD_PRODUTO_ESTOQUE, NOME_PRO, DESC_CUPOM, COD_LAB, COD_SEC, VALOR_PRO,"
            " PROMOCAO_PRO, PRECO_PRAZO_PRO, PRECO_CUSTO, CREDITO_ICMS, COMISSAO_PRO, ESTOQUE_MINIMO_PRO,"
            " MARGEM_LUCRO_PRO, ALIQUOTA_IR, ALIQUOTA_CSLL, ALIQUOTA_OUTRAS, CONTROLA_ESTOQUE_PRO, ATIVO_PRO,"
            " COMPLEMENTO_PRO, SAIR_TABELA_PRECO, PRODUTO_PESADO_PRO, CODIGO_UNIDADE_ENTRADA, CODIGO_UNIDADE_SAIDA,"
            " QUANT_UNIDADE_ENTRADA, CODIGO_BARRA_PRO, ICMS_CONT_EST, ICMS_CF_EST, ICMS_CONT_FORA, ICMS_CF_FORA,"
            " CST_CONT_EST, CST_CONT_FORA, CST_CF_EST, CST_CF_FORA, CFOP_VENDAS_CONT_EST, CFOP_VENDAS_CF_EST,"
            " CFOP_VENDAS_CONT_FORA, CFOP_VENDAS_CF_FORA, ST_CONT_EST, VR_AGREG_CONT_EST, IPI_CONT_EST, IPI_CF_EST,"
            " IPI_CONT_FORA, IPI_CF_FORA, RED_CONT_EST, RED_CF_EST, RED_CONT_FORA, RED_CF_FORA, CODIGO_TIPO, COD_NCM,"
            " ALIQUOTA_PIS, ALIQUOTA_COFINS, ISENTO_PIS_COFINS_PRO, TIPO_PRODUCAO, CODIGO_SETOR_ESTOQUE, ORIG, CSOSN,"
            " TAMANHO, COR, OBS, CST_PIS, CST_COFINS, CST_IPI, CEST) VALUES (:COD, :COD, :NOME, :NOME, 1, 1, :UNIT,"
            " :UNIT, :UNIT, 0, 0, 0, 0, 0, 0, 0, 0, 'S', 'S', 'S', 'S', 'N', :UN, :UN, 1, :EAN, :ICMSD, :ICMSD,"
            " :ICMSF, :ICMSF, :CST, :CST, :CST, :CST, :CFOPD, :CFOPD, :CFOPF, :CFOPF, :ST, :AGREG, :IPI, :IPI, :IPI,"
            " :IPI, :RED, :RED, :RED, :RED, 1, :NCM, :PIS, :COFINS, :ISENTO, 'T', 1, :ORIG, :CSOSN, '', '', '',"
            " :CSTPIS, :CSTCOFINS, '53', :CEST)");
        // The product starts with the same unit for entry and exit and a pack quantity of 1.
        // Without a barcode on the note, its own new code serves as the barcode.
        Liga(q, {{"COD", codigo}, {"NOME", Trim(l.produto)}, {"UNIT", l.unit}, {"UN", unidade},
                  {"EAN", l.ean.empty() ? std::to_string(codigo) : l.ean}});
        q.ParamByName("ICMSD").SetValue(inteiro(padrao[0]));
        q.ParamByName("ICMSF").SetValue(inteiro(padrao[1]));
        // The NF-e program leaves the sale CFOPs to the clerk.
        q.ParamByName("CFOPD").SetValue(ProgramaNFe() ? db::Value::Null() : inteiro(padrao[2]));
        q.ParamByName("CFOPF").SetValue(ProgramaNFe() ? db::Value::Null() : inteiro(padrao[3]));
        Liga(q, {{"CST", cst}, {"ST", l.valorSt > kZero ? "S" : "N"}, {"AGREG", l.aliqSt}, {"IPI", l.aliqIpi},
                  {"RED", l.pRedBc}, {"NCM", l.ncm}, {"PIS", l.pisAliq}, {"COFINS", l.cofinsAliq}});
        // A line without PIS is the exempt one.
        Liga(q, {{"ISENTO", l.pisValor > kZero ? "N" : "S"}, {"ORIG", l.orig},
                  {"CSOSN", l.cst.size() >= 3 ? l.cst : ProgramaNFe() ? "400" : "102"},
                  {"CSTPIS", ProgramaNFe() ? l.pisCst : "07"}, {"CSTCOFINS", ProgramaNFe() ? l.cofinsCst : "07"}});
        q.ParamByName("CEST").SetValue(ProgramaNFe() ? db::Value::Null() : db::Value(l.cest));
        q.ExecSQL();
        // The link to the supplier's code goes in with the product, on the same transaction. It is
        // what lets VerificaProd recognise this item on the supplier's next note when the barcode
        // does not help.
        q.SetSQL("INSERT INTO CODIGOS_FORNECEDORES (CODIGO_LOCAL, COD_FORNECEDOR, CODIGO_FORN) VALUES (:C, :F, :K)");
        Liga(q, {{"C", codigo}, {"F", codFor}, {"K", CodigoFornecedor(l.codigo)}});
        q.ExecSQL();
    });
    // The line is marked as matched only after the write has returned, so an exception leaves it
    // unmatched. The factor repeats the pack quantity of 1 just stored.
    l.codLocal = novo;
    l.fator = Currency(1);
    return novo;
}

// Links a note line to an existing product, with `fator` as the number of stock units in one unit
// of the note. A product code of zero or less changes nothing. A line with a blank supplier code
// is still matched for this import, but no link is stored, since there would be nothing to search
// by next time.
void ImportacaoService::Associa(LinhaXml& l, int codFor, int codPro, Currency fator) {
    if (codPro <= 0) return;
    if (!Trim(l.codigo).empty()) {
        db::Execute(
            db_,
            "INSERT INTO CODIGOS_FORNECEDORES (CODIGO_LOCAL, COD_FORNECEDOR, CODIGO_FORN) VALUES (:C, :F, :K)",
            {{"C", codPro}, {"F", codFor}, {"K", CodigoFornecedor(l.codigo)}});
    }
    l.codLocal = codPro;
    l.fator = fator;
}

void ImportacaoService::VerificaIcmsCfop(const LinhaXml& l, CodigosFiscais& c,
                                         std::vector<ProblemaImportacao>& problemas) {
    // Clearing first keeps codes found for an earlier note from surviving into this one.
    c = {};
    db::Transaction t(db_);
    db::TransactionScope s(t);
    c.codIcms = static_cast<int>(db::QueryInt(
        t, "SELECT FIRST 1 COD_GRP FROM GRUPO_ICMS WHERE ALIQUOTA_GRP = :A ORDER BY COD_GRP", {{"A", l.aliqIcms}}));
    if (c.codIcms == 0)
        problemas.push_back({"ICMS", "NÃO ENCONTRADO %: " + platform::sys::FloatToStr(l.aliqIcms.ToDouble()), "CADASTRAR", 0});
    // The note shows the supplier's exit code, so "5102" is looked up as 1102. A code that is not
    // a valid exit CFOP throws here and is not listed as a problem.
    const int cfop = CfopDeEntrada(Trim(l.cfop));
    const bool achou = db::QueryInt(t, "SELECT COUNT(*) FROM CFOP WHERE COD_CFO = :C", {{"C", cfop}}) > 0;
    s.Commit();
    if (achou) {
        c.codCfop = cfop;
        return;
    }
    // A missing CFOP goes into codCfo, the one to be registered, while codCfop stays unset. Only
    // codCfop reaches the written lines, through TributosDaNota.
    c.codCfo = cfop;
    problemas.push_back({"CFOP", "NÃO ENCONTRADO CFOP: " + std::to_string(cfop), "CADASTRAR", 0});
}

// Creates the ICMS group for the line's rate. VerificaIcmsCfop searches by that same rate, so the
// next check finds the group; the rate in the name is only for reading.
int ImportacaoService::CadastraIcms(const LinhaXml& l) {
    const std::string taxa = platform::sys::FloatToStr(l.aliqIcms.ToDouble());
    db::Transaction t(db_);
    db::Query cod(db_, t);
    return common::GravaComProximoCodigo("GRUPO_ICMS", "COD_GRP", cod, t, [&](int codigo) {
        db::Query q(db_, t);
        q.SetSQL("INSERT INTO GRUPO_ICMS (COD_GRP, NOME_GRP, ALIQUOTA_GRP, TIPO_GRP, CST, ICMS_SERVICO_GRP, ECF)"
                 " VALUES (:C, :N, :A, 'TRI', :CST, 'I', 'S')");
        Liga(q, {{"C", codigo}, {"N", "ICMS TRIBUTADO " + taxa + "%"}, {"A", l.aliqIcms}});
        // A Simples Nacional line carries a 3-digit CSOSN: origin + CSOSN would not
        // fit CST, so the group takes the CST its products get ("040"); the CSOSN
        // stays on the product and the entry line.
        q.ParamByName("CST").SetAsString(l.cst.size() == 2 ? std::to_string(l.orig) + l.cst : std::string("040"));
        q.ExecSQL();
    });
}

// Two flags are derived from the note: ICMS is highlighted when the note has a tax base above
// zero, and CSOSN is used when the line's code has three characters or more.
void ImportacaoService::CadastraCfop(int codCfo, const std::string& descricao, const LinhaXml& l,
                                     Currency baseIcmsNota) {
    db::Execute(db_,
                "INSERT INTO CFOP (COD_CFO, NOME_CFO, DESTACA_ICMS, SAIR_REL_RESUMO_ALIQ, TIPO, REGISTRADO_ECF,"
                " CALCULA_PIS_COFINS, USA_CSOSN) VALUES (:C, :N, :D, 'S', 'E', 'S', 'S', :U)",
                {{"C", codCfo}, {"N", descricao}, {"D", baseIcmsNota > kZero ? "S" : "N"},
                 {"U", l.cst.size() >= 3 ? "S" : "N"}});
}

// Decides between the "Dentro" and "Fora" rates. A company without a row counts as out of state,
// and the state codes must match exactly once trimmed.
bool ImportacaoService::MesmoEstado(const std::string& uf) {
    const auto r = db::QueryRow(db_, "SELECT TRIM(EST_EMP) FROM EMPRESA WHERE COD_EMP = :EMP", {{"EMP", codEmp_}});
    return r && r->At(0).AsString() == Trim(uf);
}

// Uses the same key as LeTributacao, so a caller can find out beforehand which products would make
// that function throw. The commit ends the read on the shared default transaction.
bool ImportacaoService::TemTributacaoEntrada(int codPro) {
    const bool r = db::QueryInt(db_.DefaultTransaction(),
                                "SELECT COUNT(*) FROM PRODUTO_TRIBUTACOES_ENT WHERE COD_PROD = :P AND COD_EMP = :EMP",
                                {{"P", codPro}, {"EMP", codEmp_}}) > 0;
    db_.DefaultTransaction().Commit();
    return r;
}

namespace {

// LeTributacao reads these columns by position, so a column added anywhere but at the end shifts
// the rest. GD and CD are the ICMS group and CFOP for inside the state, GF and CF those for
// outside. The LEFT JOINs keep the product's row when a group or CFOP is not registered.
constexpr const char* kSqlTributacao =
    "SELECT T.ORIGEM, T.CST_DENTRO, T.CST_FORA, T.CST_IPI, T.CST_PIS, T.CST_COFINS, T.ICMS_DENTRO,"
    " T.ICMS_FORA, T.COD_CFOP_DENTRO, T.COD_CFOP_FORA, T.REDU_ICMS_DENTRO, T.REDU_ICMS_FORA,"
    " T.AGREG_DENTRO, T.IPI_DENTRO, T.IPI_FORA, T.PIS, T.COFINS, GD.ALIQUOTA_GRP, GF.ALIQUOTA_GRP,"
    " T.TEM_SUBSTITUICAO, T.ISENTO_PIS_COFINS, CD.DESTACA_ICMS, CF.DESTACA_ICMS, CD.CALCULA_PIS_COFINS,"
    " CF.CALCULA_PIS_COFINS FROM PRODUTO_TRIBUTACOES_ENT T"
    " LEFT JOIN GRUPO_ICMS GD ON (GD.COD_GRP = T.ICMS_DENTRO) LEFT JOIN GRUPO_ICMS GF ON (GF.COD_GRP = T.ICMS_FORA)"
    " LEFT JOIN CFOP CD ON (CD.COD_CFO = T.COD_CFOP_DENTRO) LEFT JOIN CFOP CF ON (CF.COD_CFO = T.COD_CFOP_FORA)"
    " WHERE T.COD_PROD = :P AND T.COD_EMP = :EMP";

// The entry taxation of the product; q holds kSqlTributacao, prepared once
// for all the lines.
TributacaoEntrada LeTributacao(db::Query& q, int codPro, int codEmp) {
    Liga(q, {{"P", codPro}, {"EMP", codEmp}});
    q.Open();
    // No entry taxation stops the import, as there would be no rates to apply. The query is closed
    // on this path as well as at the end, because the caller reuses it for each line.
    if (q.Eof()) {
        q.Close();
        throw ErroImportacao("Erro ao Buscar Tributos Item - " + std::to_string(codPro), "Importação de Nota Fiscal",
                             "ERRO", true);
    }
    auto txt = [&](int i) { return Trim(q.Fields(i).AsString()); };
    auto num = [&](int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); };
    TributacaoEntrada t;
    t.origem = txt(0);
    t.cstDentro = txt(1);
    t.cstFora = txt(2);
    t.cstIpi = txt(3);
    t.cstPis = txt(4);
    t.cstCofins = txt(5);
    t.icmsDentro = num(6);
    t.icmsFora = num(7);
    t.cfopDentro = num(8);
    t.cfopFora = num(9);
    t.reduDentro = Moeda(q.Fields(10));
    t.reduFora = Moeda(q.Fields(11));
    t.agregDentro = Moeda(q.Fields(12));
    t.ipiDentro = Moeda(q.Fields(13));
    t.ipiFora = Moeda(q.Fields(14));
    t.pis = Moeda(q.Fields(15));
    t.cofins = Moeda(q.Fields(16));
    // Positions 17 and 18 come from the joined groups, so the rate is the one registered for the
    // group now. A group that is missing gives NULL and therefore a rate of zero.
    t.aliqIcmsDentro = Moeda(q.Fields(17));
    t.aliqIcmsFora = Moeda(q.Fields(18));
    t.temSubstituicao = txt(19) == "S";
    t.isentoPisCofins = txt(20) == "S";
    t.destacaIcmsDentro = txt(21) == "S";
    t.destacaIcmsFora = txt(22) == "S";
    t.pisDentro = txt(23) == "S";
    t.pisFora = txt(24) == "S";
    q.Close();
    return t;
}

// The NF-e program's line: the note's own rates and values under the group
// and CFOP of its check.
TributosLinha TributosDaNota(const LinhaXml& l, const CodigosFiscais& c) {
    TributosLinha t;
    t.cfop = c.codCfop;
    t.grupo = c.codIcms;
    t.cst = l.cst;
    t.cstIpi = l.cstIpi;
    t.cstPis = l.pisCst;
    t.cstCofins = l.cofinsCst;
    t.percIcms = l.aliqIcms;
    t.percBcr = l.pRedBc;
    t.percSt = l.aliqSt;
    t.percIpi = l.aliqIpi;
    t.aliqPis = l.pisAliq;
    t.aliqCofins = l.cofinsAliq;
    return t;
}

// Copies the taxes as the note declares them and recalculates only the net and the total. Goods of
// 200 less 10, with 14.40 of substitution, total 204.40, the same definition RecalculaLinha
// follows; IPI stays outside in both.
LinhaRecalculada ValoresDaNota(const LinhaXml& l) {
    LinhaRecalculada r;
    r.liquido = l.total - l.desconto;
    r.total = r.liquido + l.valorSt;  // the one line total: goods − discount + substitution
    r.base = l.bc;
    r.icms = l.icms;
    r.baseSt = l.bcSt;
    r.st = l.valorSt;
    r.ipi = l.valorIpi;
    r.pis = l.pisValor;
    r.cofins = l.cofinsValor;
    return r;
}

}  // namespace

namespace {

// A copy of its own, since the one in importacao.cpp sits in an unnamed namespace and cannot be
// reached from here.
std::string Digitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

}  // namespace

struct ImportacaoService::Signatario {
    std::string nome;      // the certificate's common name
    std::string porque;    // why it is not trusted; "" when it is
    std::string chave, digest;
};

// The file is parsed once: the note is read and its signature verified on
// the one tree, at the places the reader takes (root, nfeProc/NFe, infNFe): a forged copy
// where the window's cut found it, or the signed note moved aside, is refused.
ImportacaoService::Signatario ImportacaoService::LeAssinatura(const std::string& xml, const DadosNotaXml* exibida) {
    namespace xml_ = platform::xml;
    // Always throws, so the code after a call to it can rely on the condition tested. Reader and
    // certificate errors pass through it too, which gives ConfereAssinatura a single exception
    // type to catch.
    auto recusa = [](const std::string& motivo) {
        throw ErroImportacao("Assinatura do XML inválida: " + motivo, "Erro", "ERRO");
    };
    fiscal::nfe::TNFe lida;
    fiscal::nfe::TNFeXmlReader leitor(&lida);
    try {
        leitor.Arquivo = xml;
        leitor.LerXml();
    } catch (const std::exception& e) {
        recusa(e.what());
    }
    // The tree the reader read is the one verified.
    const xml_::Document& doc = leitor.Document();
    const xml_::Node raiz = doc.root();
    xml_::Node nfe = raiz;
    // The note may be the root itself or sit inside one of two wrappers. If infNFe is not directly
    // below it, the file is refused before any signature is checked.
    if (raiz.localName() == "nfeProc" || raiz.localName() == "procNFe") nfe = raiz.child("NFe");
    const xml_::Node inf = nfe ? nfe.child("infNFe") : xml_::Node();
    if (!inf) recusa("nota não encontrada no XML");
    const auto assinatura = platform::cert::verifyElement(doc, inf);
    if (!assinatura.valid) recusa(assinatura.message);

    // The entry date is not in the XML, so it is taken from the set on screen; today's date would
    // make the comparison below fail for a note opened on another day.
    DadosNotaXml assinada = CarregaDadosNota(lida, exibida ? exibida->nota.entrada : platform::sys::Date());
    if (exibida) {
        const DadosNotaXml& d = *exibida;
        if (assinada.linhas.size() == d.linhas.size())
            for (std::size_t i = 0; i < d.linhas.size(); ++i) {
                // What matching found, and the barcode it matched by, are not written.
                assinada.linhas[i].codLocal = d.linhas[i].codLocal;
                assinada.linhas[i].fator = d.linhas[i].fator;
                assinada.linhas[i].ean = d.linhas[i].ean;
            }
        // The comparison covers every field of the working sets, so a single changed value refuses
        // the note. A field added to LinhaXml that matching fills in must also be copied in the
        // loop above, or matched notes would no longer compare equal.
        if (!(assinada == d)) recusa("a nota exibida não é a nota assinada do arquivo");
    }

    // Declared outside the try because the certificate is needed after it, while a certificate
    // that cannot be read still ends in a refusal.
    std::optional<platform::cert::Certificate> signatario;
    try {
        signatario = platform::cert::Certificate::fromDer(assinatura.signerCertificate);
    } catch (const std::exception& e) {
        recusa(e.what());
    }
    Signatario r;
    r.nome = signatario->commonName();
    r.chave = assinada.nota.chave;
    r.digest = lida.signature.DigestValue;
    // A company's certificate signs for its branches: the CNPJ root (eight
    // digits) names the company; a person's CPF is whole.
    const std::string emitente = Digitos(lida.Emit.CNPJCPF);
    const bool cpf = emitente.size() == 11;
    const std::string doCertificado = cpf ? signatario->cpf() : signatario->cnpj();
    // An issuer 12345678000195 accepts a certificate of 12345678000276, since both begin with
    // 12345678. A CPF must match in full, and an issuer without digits matches nothing.
    const bool doEmitente = !emitente.empty() &&
                            (cpf ? doCertificado == emitente
                                 : doCertificado.size() == 14 && emitente.size() == 14 &&
                                       doCertificado.compare(0, 8, emitente, 0, 8) == 0);
    // This is reported as a reason and not thrown: the signature itself held, and
    // VerificaNotaAssinada can still ask the tax service about the note.
    if (!doEmitente) {
        r.porque = "o certificado da assinatura (" + r.nome + ") não é do emitente da nota (" +
                   (cpf ? "CPF " + FormataCPF(emitente) : "CNPJ " + FormataCNPJ(emitente)) + ")";
        return r;
    }
    // Judged at the emission: a note signed while the certificate was valid stays good.
    const auto emissao = static_cast<std::time_t>((lida.Ide.dEmi - 25569.0) * 86400.0) -
                         std::time_t{lida.Ide.dEmiOffset.value_or(0)} * 60;
    // The emission above is converted from days to Unix seconds, with day 25569 as 1 January 1970:
    // 25570.5 gives 1.5 * 86400 = 129600. The offset is in minutes and is subtracted to reach UTC,
    // so -180 adds 10800 seconds. An emission not after that day passes 0 instead.
    std::string motivo;
    if (!signatario->chainsToTrustedRoot(confianca_.raizes, "", &motivo, lida.Ide.dEmi > 25569.0 ? emissao : 0))
        r.porque = "o certificado que assinou a nota (" + r.nome +
                   ") não pertence a uma cadeia de certificação confiável (" + motivo + ")";
    return r;
}

// A signature of no trusted certificate of the issuer (re-signed by anyone)
// is refused unless the tax service holds the note with this DigestValue.
void ImportacaoService::VerificaNotaAssinada(const DadosNotaXml& d, const std::string& xml) {
    // Emptied first, so that a warning from the previous note is not shown for this one.
    aviso_.clear();
    const Signatario s = LeAssinatura(xml, &d);
    // With no reason against the signer the tax service is not consulted, and the import can go on
    // without a connection.
    if (s.porque.empty()) return;
    const auto recusa = [](const std::string& texto) { throw ErroImportacao(texto, "Erro", "ERRO"); };
    // When no consultation is set up the result counts as no answer, which leads to a refusal
    // below and not to an import.
    const ConfirmacaoSefaz c =
        confianca_.consulta ? confianca_.consulta(xml, s.chave)
                            : ConfirmacaoSefaz{false, false, "consulta à SEFAZ não configurada"};
    // No answer and a negative answer are kept apart because the user must act differently: try
    // again later in the first case, ask the supplier for another file in the second.
    if (!c.respondeu)
        recusa("Assinatura do XML não confiável: " + s.porque + ". A nota não pôde ser confirmada na SEFAZ (" +
               c.motivo + "). Importe-a quando houver conexão com a SEFAZ, ou peça ao fornecedor o XML autorizado.");
    if (!c.confere)
        recusa("Assinatura do XML inválida: " + s.porque + ", e a SEFAZ não confirma esta nota (" + c.motivo +
               "). O arquivo não é a nota autorizada: peça ao fornecedor o XML autorizado.");
    // Reached only when the service confirmed the note, as both refusals throw. The import
    // continues and the text stays in the object as a warning.
    aviso_ = "A assinatura da nota não é confiável (" + s.porque +
             "), mas a SEFAZ confirmou a nota autorizada com este conteúdo (DigestValue " + s.digest + ").";
}

// Gives the signature's state for display, before anything is saved. Unlike VerificaNotaAssinada
// it does not consult the tax service or touch the stored warning, and a refused file comes back
// as a result instead of an exception. Salva repeats the check, so this answer does not decide the
// import.
AssinaturaNota ImportacaoService::ConfereAssinatura(const std::string& xml, const DadosNotaXml* exibida) {
    try {
        const Signatario s = LeAssinatura(xml, exibida);
        if (s.porque.empty())
            return {OrigemAssinatura::Emitente, "Assinatura: " + s.nome + " (certificado do emitente, cadeia confiável)"};
        return {OrigemAssinatura::NaoConfiavel, "ATENÇÃO: assinatura não confiável: " + s.porque +
                                                    ". A nota só será importada se a SEFAZ a confirmar."};
    } catch (const ErroImportacao& e) {
        return {OrigemAssinatura::Invalida, std::string("ATENÇÃO: ") + e.what()};
    }
}

// Reads the location of the root certificates from the ini file in the program folder. Only a
// value that is set goes through the path mapping; an unset one is returned as it is.
std::string RaizesConfiaveis() {
    const std::string pasta = platform::sys::ProgramFolder();
    const std::string valor = platform::util::Trim(
        platform::sys::TIniFile(platform::sys::FindFileNoCase(pasta, "dovuzazodav.ini"))
            .ReadString("ImportacaoXML", "RAIZES_CONFIAVEIS"));
    return valor.empty() ? valor : platform::sys::MapWindowsPath(valor);
}

// Asks the tax service about one note through the shared component and compares digests. The
// component's note list is emptied before and after, so notes already loaded in it are lost.
// Errors derived from std::exception come back as text in `motivo`, leaving the caller to decide
// what they mean.
ConfirmacaoSefaz ConsultaNaSefaz(fiscal::nfe::TOrviNFe& comp, const std::string& xml, const std::string& chave) {
    ConfirmacaoSefaz r;
    comp.NotasFiscais.Clear();
    // The check is ours: the company's own setting comes back after the consult.
    bool& validar = comp.Configuracoes().Geral().ValidarDigest;
    // `validar` is a reference into the component's settings, so the old value has to be saved
    // before it is switched on.
    const bool antes = validar;
    try {
        if (!comp.NotasFiscais.LoadFromString(xml) || comp.NotasFiscais.Count() == 0)
            throw std::runtime_error("nota não carregada");
        // Copied before the consultation, so the later comparison uses the digest as it was in the
        // file.
        const std::string digest = comp.NotasFiscais[0].NFe.signature.DigestValue;
        validar = true;
        auto& cons = comp.WebServices->Consulta;
        cons.SetNFeChave(Digitos(chave));  // the note's Id carries "NFe" before the key
        cons.Executar();
        r.respondeu = true;
        r.motivo = std::to_string(cons.cStat) + " - " + cons.XMotivo;
        // Confirmation needs both an accepted status, 100 or 150, and equal digests. A digest
        // missing on either side counts as not confirmed, even if the status is accepted.
        r.confere = (cons.cStat == 100 || cons.cStat == 150) && !cons.digVal.empty() && !digest.empty() &&
                    platform::util::UpperCase(cons.digVal) == platform::util::UpperCase(digest);
    } catch (const fiscal::nfe::EOrviNFeException& e) {
        // The component's own digest check: it answered, with another note.
        const std::string m = e.what();
        // The message text is what separates a mismatch from a failure to communicate. This
        // handler has to stay ahead of the general one, which records only the reason.
        r.respondeu = m.find("não confere") != std::string::npos;
        r.motivo = m;
    } catch (const std::exception& e) {
        r.motivo = e.what();
    }
    // The handlers above do not rethrow, so a failed consultation also comes through here and gets
    // the company's setting back.
    validar = antes;
    comp.NotasFiscais.Clear();
    return r;
}

int ImportacaoService::Salva(const DadosNotaXml& d, const std::string& xml, int codFor, int codES,
                             const CodigosFiscais* fiscais) {
    // Comes before the transaction is opened: a refused note has written nothing, and a
    // consultation over the network holds no database transaction of this method open.
    VerificaNotaAssinada(d, xml);
    const bool mesmoEstado = MesmoEstado(d.fornecedor.uf);
    const NotaXml& n = d.nota;

    db::Transaction t(db_);
    db::TransactionScope s(t);
    db::Query q(db_, t);
    // The access key identifies the note, so a second import of the same file stops here, before a
    // code is drawn from the generator.
    if (db::QueryInt(t, "SELECT COUNT(*) FROM ENTRADAS WHERE CHAVE_NFE = :CHAVE",
        {{"CHAVE", n.chave}}) > 0) throw ErroImportacao(kNotaJaImportada, "Atenção", "INFO");

    int codEnt = 0;
    try {
        codEnt = ProximoCodigo(t, "GNT_COD_ENTRADAS", "ENTRADAS", "COD_ENT");
        // The header goes in first because items and payables refer to its code. It starts with
        // the note's own totals; outside the NF-e program they are replaced at the end.
        q.SetSQL("INSERT INTO ENTRADAS (COD_ENT, COD_EMP, DATAEMI_ENT, DATAENT_ENT, COD_FOR, TOTAL_ENT, ACRES_ENT,"
                 " DESC_ENT, FRETE_ENT, ICMSFRETE_ENT, TIPO_ENT, NUMNF_ENT, SERIE_ENT, BASE_SUB_TRIB, VALOR_ICMS_SUB,"
                 " TOTAL_PRODUTOS, VALOR_PIS, VALOR_COFINS, FRETE_INCLUSO, ICMS_SUB_INCLUSO, CUSTO_SEM_DESCONTO,"
                 " CODIFICACAO_FISCAL, CODIGO_ES, CHAVE_NFE, CODIGO_ESTADO, BC_ICMS, VL_ICMS, VL_IPI, VL_SEG)"
                 " VALUES (:COD, :EMP, :EMI, :ENT, :FOR, :TOTAL, :ACRES, :DESC, :FRETE, 0, :TIPO, :NUM, :SERIE,"
                 " :BASESUB, :ICMSSUB, :PROD, :PIS, :COFINS, :FI, :SI, :CSD, :MOD, :ES, :CHAVE, :UF, :BC, :ICMS, :IPI,"
                 " :SEG)");
        Liga(q, {{"COD", codEnt}, {"EMP", codEmp_}, {"EMI", db::Value::Date(n.emissao)},
                  {"ENT", db::Value::Date(n.entrada)}, {"FOR", codFor}, {"TOTAL", n.total}, {"ACRES", n.acrescimo},
                  {"DESC", n.desconto}, {"FRETE", n.frete}, {"TIPO", n.tipoEnt}, {"NUM", n.numero},
                  {"SERIE", n.serie}, {"BASESUB", n.baseSub}, {"ICMSSUB", n.icmsSub}, {"PROD", n.produtos},
                  {"PIS", n.pis}, {"COFINS", n.cofins}, {"FI", n.freteIncluso ? "S" : "N"},
                  {"SI", n.icmsSubIncluso ? "S" : "N"}, {"CSD", n.custoSemDesconto ? "S" : "N"}, {"MOD", n.modelo},
                  {"ES", codES}, {"CHAVE", n.chave}, {"UF", std::to_string(n.codigoEstado)}, {"BC", n.baseIcms},
                  {"ICMS", n.icms}, {"IPI", n.ipi}, {"SEG", n.seguro}});
        q.ExecSQL();
    } catch (const std::exception& e) {
        throw ErroImportacao(std::string("Erro ao Cadastrar Nota!\n") + e.what(), "Erro", "ERRO");
    }

    // Both lists grow together, one entry for each written line, and are read only by
    // TotalizaEntrada at the end.
    std::vector<LinhaGravada> gravadas;
    std::vector<LinhaRecalculada> recalculadas;
    // Each statement of the lines prepared once for the whole note.
    db::Query trib(db_, t), item(db_, t), estoque(db_, t);
    item.SetSQL("INSERT INTO ITENS_ENTRADA (COD_ENT, COD_EMP, ORDEM, COD_PRO, QTDUND_ENT, QTD_PRO, VALOR_UNIT_PRO,"
                " CUSTO, VALOR_TOTAL, VALOR_DESCONTO, PERC_DESC, VALOR_ACRESCIMO, PERC_ACRES, CODIGO_LOCAL_ESTOQUE,"
                " COD_CFOP, COD_GRP, PERC_ICMS, CST, PERC_BCR, PERC_ST, BASE_CALCULO, VALOR_ICMS,"
                " VALOR_SUB_TRIBUTARIA, BC_ST, VALOR_IPI, VALOR_PIS, VALOR_COFINS, PERC_IPI, CST_IPI, CST_PIS,"
                " CST_COFINS, ALIQ_PIS, ALIQ_COFINS) VALUES (:ENT, :EMP, :ORDEM, :PRO, :QTDUND, :QTDPRO, :UNIT,"
                " :UNIT, :TOTAL, :DESC, :PDESC, 0, 0, 1, :CFOP, :GRP, :PICMS, :CST, :PBCR, :PST, :BASE, :ICMS,"
                " :ST, :BCST, :VIPI, :VPIS, :VCOFINS, :PIPI, :CSTIPI, :CSTPIS, :CSTCOFINS, :APIS, :ACOFINS)");
    estoque.SetSQL("EXECUTE PROCEDURE SP_ATUALIZA_ESTOQUE(:EMP, :PRO, :QUANT, 1)");
    trib.SetSQL(kSqlTributacao);
    for (const auto& l : d.linhas) {
        // A line still without a product is left out entirely: no item, no stock movement and no
        // share in the recalculated totals.
        if (l.codLocal <= 0) continue;
        TributosLinha tl;
        LinhaGravada g;
        LinhaRecalculada r;
        if (ProgramaNFe()) {
            // Without checked codes an empty set is used, and the CFOP and group are then stored
            // as NULL further down.
            tl = TributosDaNota(l, fiscais ? *fiscais : CodigosFiscais{});
            r = ValoresDaNota(l);
        } else {
            // Placed outside the try below, so that its message about missing taxation reaches the
            // user without being wrapped as an item error.
            const TributacaoEntrada te = LeTributacao(trib, l.codLocal, codEmp_);
            tl = TributosDaLinha(te, mesmoEstado);
            // The values are given in the field order of LinhaGravada. Most of them are of the
            // same type, so a swapped pair would compile and give wrong taxes.
            g = {l.quant, l.unit, l.desconto, tl.percIcms, tl.percBcr, tl.percSt, tl.percIpi, tl.aliqPis, tl.aliqCofins,
                 mesmoEstado ? te.destacaIcmsDentro : te.destacaIcmsFora};
            r = RecalculaLinha(g, mesmoEstado);
        }
        try {
            // Five boxes of 12 make 60: QTDUND keeps the 5 of the note, while QTDPRO and the stock
            // take the 60.
            const Currency qtdPro = l.fator * l.quant;
            // A discount of 10 on goods of 200 is stored as 10 * 100 / 200 = 5 percent. Goods of
            // zero give 0 percent and avoid the division.
            Liga(item, {{"ENT", codEnt}, {"EMP", codEmp_}, {"ORDEM", l.seq}, {"PRO", l.codLocal},
                      {"QTDUND", l.quant}, {"QTDPRO", qtdPro}, {"UNIT", l.unit}, {"TOTAL", r.total},
                      {"DESC", l.desconto}, {"PDESC", l.total > kZero ? l.desconto * kCem / l.total : kZero}});
            // Zero stands for no code, so NULL is stored and not a CFOP or group numbered 0.
            item.ParamByName("CFOP").SetValue(tl.cfop ? db::Value(tl.cfop) : db::Value::Null());
            item.ParamByName("GRP").SetValue(tl.grupo ? db::Value(tl.grupo) : db::Value::Null());
            Liga(item, {{"PICMS", tl.percIcms}, {"CST", tl.cst}, {"PBCR", tl.percBcr}, {"PST", tl.percSt},
                      {"BASE", r.base}, {"ICMS", r.icms}, {"ST", r.st}, {"BCST", r.baseSt}, {"VIPI", r.ipi},
                      {"VPIS", r.pis}, {"VCOFINS", r.cofins}, {"PIPI", tl.percIpi}, {"CSTIPI", tl.cstIpi},
                      {"CSTPIS", tl.cstPis}, {"CSTCOFINS", tl.cstCofins}, {"APIS", tl.aliqPis},
                      {"ACOFINS", tl.aliqCofins}});
            item.ExecSQL();
            // Stock moves right after its item and on the same transaction, so neither is
            // committed without the other.
            Liga(estoque, {{"EMP", codEmp_}, {"PRO", l.codLocal}, {"QUANT", qtdPro}});
            estoque.ExecSQL();
            gravadas.push_back(g);
            recalculadas.push_back(r);
        } catch (const std::exception& e) {
            throw ErroImportacao("Erro no Item " + std::to_string(l.seq) + "\n" + e.what(), "Erro ao importar Nota",
                                 "ERRO");
        }
    }

    try {
        int sequencia = 0;
        q.SetSQL("INSERT INTO CONTAS_PAGAR (COD_CPT, SEQUENCIA_CTP, COD_EMP, DATA_CTP, COD_FOR, TIPO_DOC_CTP,"
                 " NUM_DOC_CTP, VALOR_CTP, DTVENCTO_CTP, COD_ENTRADA, COD_CLASSIFICACAO, DUPLICATA_PENDENTE)"
                 " VALUES (:COD, :SEQ, :EMP, :DATA, :FOR, 'NOTA DE ENTRADA', :NUM, :VALOR, :VENC, :ENT, 1, 'S')");
        // Payables are numbered from 1 within the note, while each draws its own code. All are
        // dated with the entry date and carry the note's number. A note without instalments
        // creates none.
        for (const auto& dup : d.duplicatas) {
            Liga(q, {{"COD", ProximoCodigo(t, "GNT_COD_CONTAS_PAGAR", "CONTAS_PAGAR", "COD_CPT")},
                      {"SEQ", ++sequencia}, {"EMP", codEmp_}, {"DATA", db::Value::Date(n.entrada)}, {"FOR", codFor},
                      {"NUM", n.numero}, {"VALOR", dup.valor}, {"VENC", db::Value::Date(dup.vencimento)},
                      {"ENT", codEnt}});
            q.ExecSQL();
        }
    } catch (const std::exception& e) {
        throw ErroImportacao(std::string("Erro ao Cadastrar Contas!\n") + e.what(), "Erro", "ERRO");
    }

    if (ProgramaNFe()) {  // the header keeps the note's own totals
        s.Commit();
        return codEnt;
    }
    // The lines decide the totals here, but freight, insurance and other charges exist only on the
    // note, so they are handed over from it.
    const TotaisEntrada tot = TotalizaEntrada(recalculadas, gravadas, n.frete, n.seguro, n.acrescimo);
    q.SetSQL("UPDATE ENTRADAS SET BC_ICMS = :BC, VL_ICMS = :ICMS, BASE_SUB_TRIB = :BCST, VALOR_ICMS_SUB = :ST,"
             " VL_IPI = :IPI, VALOR_PIS = :PIS, VALOR_COFINS = :COFINS, DESC_ENT = :DESC, TOTAL_PRODUTOS = :PROD,"
             " TOTAL_ENT = :TOTAL WHERE COD_ENT = :ENT");
    Liga(q, {{"BC", tot.base}, {"ICMS", tot.icms}, {"BCST", tot.baseSt}, {"ST", tot.st}, {"IPI", tot.ipi},
              {"PIS", tot.pis}, {"COFINS", tot.cofins}, {"DESC", tot.desconto}, {"PROD", tot.produtos},
              {"TOTAL", tot.total}, {"ENT", codEnt}});
    q.ExecSQL();
    // The single commit of this path comes last, so header, items, stock and payables take effect
    // together, and an exception at an earlier step leaves the method before it.
    s.Commit();
    return codEnt;
}

}  // namespace backoffice::purchases
