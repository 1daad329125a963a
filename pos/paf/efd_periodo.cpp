/*
 * Fills the records of a Brazilian SPED EFD ICMS/IPI file from the shop's database and saves it as
 * signed text. GeraEFD sets up the writer, calls MontaEFD to fill the blocks in memory, then saves
 * and signs the file, so the database is read before anything reaches the disk. MontaEFD goes
 * through blocks 0, C, E, H and 1 in that order, and the company's profile (A, B or C) read in
 * block 0 decides which queries and detail records follow. While block C is built, the ICMS of its
 * summary records gathers in one running total, which block E then declares as the tax owed. A
 * header is usually read in full first, with its keys kept in a vector, and its details are read
 * afterwards by matching index.
 */
#include "pos/paf/efd_periodo.h"

#include "pos/paf/vendas_periodo.h"

#include <fiscal/paf/aac.h>
#include "pos/paf/leitura.h"

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/datetime.h>
#include <platform/sys/paths.h>
#include <platform/util/text.h>

#include <cmath>
#include <functional>
#include <cstdlib>

namespace pos::paf {

namespace efd = fiscal::sped::efdicms;
using fiscal::sped::TOrviIndMov;
using platform::sys::Currency;

using namespace leitura;

namespace {

// Goes through atoi, so an empty or non-numeric column gives 0 instead of raising.
int Municipio(Query& q, const char* c) { return std::atoi(Aparado(q, c).c_str()); }
// Amounts are computed as double and turned into Currency only when they are stored in a record.
Currency Cur(double v) { return Currency::FromDouble(v); }
// Removes the mask before comparing, so "000.000.000-00" and "00000000000" both count as no
// document and give "". Another number comes back as plain characters, the form the customer
// fields of the sales and coupons take.
std::string Documento(const std::string& s) {
    std::string r = util::Trim(SemMascara(s));
    return r == "00000000000" ? "" : r;
}

}  // namespace

// Tells whether the ICMS of an operation counts as a debit. The code is trimmed first because only
// its first character is tested: "5102" and " 6102" are debits, "1102" is not, and "1605" is the
// one code outside the 5 and 6 groups that is accepted. An empty code gives false.
bool CfopDebito(std::string_view cfop) {
    const std::string c = util::Trim(std::string(cfop));
    return c.starts_with('5') || c.starts_with('6') || c == "1605";
}

// Takes the printer's totalizer number from the first two characters of its code, when the code
// has more than six characters and holds an "S" or a "T". "01T1800" has seven and a "T", so it
// gives 1; short codes such as "F1" or "Can-T" give 0, meaning no number.
int NumeroTotalizador(std::string_view codigo) {
    if (codigo.size() > 6 && codigo.find_first_of("ST") != std::string_view::npos)
        return std::atoi(std::string(codigo.substr(0, 2)).c_str());
    return 0;
}

// Builds the whole file in `sped` and writes nothing to disk. False means that the company row or
// the accountant's name is missing; by then `sped` already holds some records, so the caller has
// to drop it. Database errors are not caught here and go up to the caller. The dates are bound
// with BETWEEN, which takes in both ends of the period.
bool MontaEFD(ContextoJanelas& dm, efd::TOrviSPEDFiscal& sped, TDateTime inicio, TDateTime fim) {
    const int emp = dm.sessao.CodEmp;
    // Two binders for the queries below. Each has to bind just the parameters its SQL names, so a
    // query that filters only by company takes this one and a query over the period takes
    // `periodo`.
    auto empresa = [&](Query& q) { q.ParamByName("CODEMP").SetAsInteger(emp); };
    auto periodo = [&](Query& q) {
        q.ParamByName("DATAINI").SetAsDate(inicio);
        q.ParamByName("DATAFIN").SetAsDate(fim);
        q.ParamByName("CODEMP").SetAsInteger(emp);
    };
    auto& b0 = sped.Bloco_0();
    auto& bc = sped.Bloco_C();

    // Block 0 from the company row; no accountant, no file.
    bool temEmpresa = false, temContador = false;
    // Stays at profile C unless the column holds exactly "A" or "B", so an empty or unknown value
    // also gives C, the profile with the fewest detail records.
    efd::TOrviIndPerfil perfil = efd::TOrviIndPerfil::pfPerfilC;
    Le(dm, "SELECT * FROM EMPRESA WHERE COD_EMP = :CODEMP", empresa, [&](Query& q) {
        temEmpresa = true;
        const std::string p = Aparado(q, "PERFIL_EFD");
        perfil = p == "A" ? efd::TOrviIndPerfil::pfPerfilA
                 : p == "B" ? efd::TOrviIndPerfil::pfPerfilB
                            : efd::TOrviIndPerfil::pfPerfilC;
        // One EMPRESA row feeds four records: the opening 0000, the 0001, the company's complement
        // 0005 and the accountant's 0100.
        auto& r = b0.Registro0000New();
        r.COD_VER = efd::TOrviVersaoLeiauteSPEDFiscal::vlVersao107;
        r.COD_FIN = efd::TOrviCodFin::raOriginal;
        r.NOME = Texto(q, "RAZAO_EMP");
        r.CNPJ = Texto(q, "CNPJ_EMP");
        r.UF = Texto(q, "EST_EMP");
        r.IE = Texto(q, "INSC_EMP");
        r.COD_MUN = Municipio(q, "CODIGO_MUNICIPIO");
        r.IM = Texto(q, "INSCRICAO_MUNICIPAL");
        r.IND_PERFIL = perfil;
        // Only "0" marks an industrial company; a blank column falls under the other activities.
        r.IND_ATIV = Aparado(q, "TIPO_ATIVIDADE_EFD") == "0" ? efd::TOrviIndAtiv::atIndustrial : efd::TOrviIndAtiv::atOutros;
        b0.Registro0001New().IND_MOV = TOrviIndMov::imComDados;
        auto& r5 = b0.Registro0005New();
        r5.FANTASIA = Texto(q, "FANTASIA_EMP");
        r5.CEP = SemMascara(Texto(q, "CEP_EMP"));
        r5.ENDERECO = Texto(q, "END_EMP");
        r5.NUM = Texto(q, "NUMERO_EMP");
        r5.BAIRRO = Texto(q, "BAI_EMP");
        auto& c = b0.Registro0100New();
        c.NOME = Texto(q, "NOME_CONTADOR");
        c.CPF = SemMascara(Texto(q, "CPF_CONTADOR"));
        c.CRC = Texto(q, "CRC_CONTADOR");
        c.CNPJ = SemMascara(Texto(q, "CNPJ_CONTADOR"));
        c.CEP = SemMascara(Texto(q, "CEP_CONTADOR"));
        c.ENDERECO = Texto(q, "END_CONTADOR");
        c.NUM = Texto(q, "NUMERO_CONTADOR");
        c.BAIRRO = Texto(q, "BAIRRO_CONTADOR");
        c.COD_MUN = Municipio(q, "CODIGO_MUNICIPIO_CONTADOR");
        c.EMAIL = Aparado(q, "EMAIL_CONTADOR");
        // The e-mail is never left blank: an empty column gets a fixed address.
        if (c.EMAIL.empty()) c.EMAIL = "contador@contador.com.br";
        // The name alone decides whether there is an accountant. A row with a CPF or CRC but a
        // blank name still counts as having none, and the file is refused.
        temContador = !util::Trim(c.NOME).empty();
    });
    // Stops before any other query runs. What was added to block 0 stays in `sped`, which is why a
    // false result must not be followed by a save.
    if (!temEmpresa || !temContador) return false;
    // Profile C lists the units and products in stock only. A and B also list those sold in the
    // period, because their sale and coupon records name items that may have no stock row any
    // more. The SQL and its binder are chosen together: the C text has no date parameters. Both
    // binders are wrapped in std::function because two lambdas have different types and the
    // conditional operator needs one.
    const bool perfilC = perfil == efd::TOrviIndPerfil::pfPerfilC;

    Le(dm,
       perfilC ? "SELECT DISTINCT(U.DESCRICAO), U.CODIGO FROM UNIDADE_MEDIDA U WHERE U.CODIGO IN (SELECT "
                 "P.CODIGO_UNIDADE_SAIDA FROM ESTOQUE E INNER JOIN PRODUTO P ON (E.COD_PRO = P.COD_PRO) WHERE E.COD_EMP "
                 "= :CODEMP) ORDER BY U.CODIGO"
               : "SELECT DISTINCT(U.DESCRICAO), U.CODIGO FROM UNIDADE_MEDIDA U WHERE U.CODIGO IN (SELECT "
                 "P.CODIGO_UNIDADE_SAIDA  FROM ITENS_VENDA I  INNER JOIN PRODUTO P  ON (I.COD_PRO = P.COD_PRO)  INNER "
                 "JOIN VENDAS V  ON (I.COD_VEN = V.COD_VEN)  WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN) OR "
                 "U.CODIGO IN (SELECT P.CODIGO_UNIDADE_SAIDA FROM ESTOQUE E INNER JOIN PRODUTO P ON (E.COD_PRO = "
                 "P.COD_PRO) WHERE E.COD_EMP = :CODEMP) ORDER BY U.CODIGO",
       perfilC ? std::function<void(Query&)>(empresa) : std::function<void(Query&)>(periodo), [&](Query& q) {
           // The unit is identified by its description, not by its CODIGO. The product, item and
           // stock records below put the same description in their unit fields, so changing the
           // key here means changing it in all of them. A unit "UN" gets the description "MEDIDA
           // UN".
           auto& u = b0.Registro0190New();
           u.UNID = Texto(q, "DESCRICAO");
           u.DESCR = "MEDIDA " + u.UNID;
       });
    // Same values as `periodo`, but the end date is called DATAFIM here and DATAFIN there. The two
    // binders are not interchangeable.
    auto notasDoPeriodo = [&](Query& q) {
        q.ParamByName("CODEMP").SetAsInteger(emp);
        q.ParamByName("DATAINI").SetAsDate(inicio);
        q.ParamByName("DATAFIM").SetAsDate(fim);
    };
    Le(dm,
       "select C.* from cliente C where c.cod_cli in ( select nf.cod_cli from nota_fiscal NF  where nf.COD_EMP=:CODEMP "
       "and nf.Data_emissao_nf between :DATAINI and :DATAFIM and nf.CODIFICACAO_FISCAL='55' and nf.PAF_ECF='S')",
       notasDoPeriodo, [&](Query& q) {
           // Participants are the customers of the notes that become C100 records. This query and
           // the C100 one must keep the same filter (company, period, model 55, PAF_ECF "S"),
           // since each C100 names its customer by the COD_PART registered here.
           auto& p = b0.Registro0150New();
           p.COD_PART = Texto(q, "COD_CLI");
           p.NOME = Texto(q, "NOME_CLI");
           p.COD_PAIS = "01058";
           // CNPJ_CLI holds either kind of document; FJ_CLI tells which of the two fields it
           // belongs in, and the other stays empty.
           if (Aparado(q, "FJ_CLI") == "F")
               p.CPF = SemMascara(Texto(q, "CNPJ_CLI"));
           else
               p.CNPJ = SemMascara(Texto(q, "CNPJ_CLI"));
           p.IE = SemMascara(Texto(q, "INSC_ESTADUAL"));
           p.COD_MUN = Municipio(q, "CODIGO_IBGE");
           p.ENDERECO = Texto(q, "ENDRES_CLI");
           p.NUM = Texto(q, "NUMRES_CLI");
           p.BAIRRO = Texto(q, "BAIRES_CLI");
       });
    Le(dm,
       perfilC ? "SELECT P.COD_PRO, P.NOME_PRO, P.CODIGO_BARRA_PRO, P.COD_NCM, P.CODIGO_TIPO, U.DESCRICAO, G.ALIQUOTA_GRP, "
                 "G.icms_servico_grp FROM PRODUTO P                INNER JOIN GRUPO_ICMS G ON (P.ICMS_CF_EST = "
                 "G.COD_GRP) INNER JOIN UNIDADE_MEDIDA U ON (P.CODIGO_UNIDADE_SAIDA = U.CODIGO) WHERE P.COD_PRO IN "
                 "(SELECT E.COD_PRO FROM ESTOQUE E WHERE  E.COD_EMP = :CODEMP) ORDER BY P.COD_PRO"
               : "SELECT P.COD_PRO, P.NOME_PRO, P.CODIGO_BARRA_PRO, P.COD_NCM, P.CODIGO_TIPO, U.DESCRICAO, G.ALIQUOTA_GRP, "
                 "G.icms_servico_grp FROM PRODUTO P                INNER JOIN GRUPO_ICMS G ON (P.ICMS_CF_EST = "
                 "G.COD_GRP) INNER JOIN UNIDADE_MEDIDA U ON (P.CODIGO_UNIDADE_SAIDA = U.CODIGO) WHERE P.COD_PRO IN "
                 "(SELECT I.COD_PRO FROM ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = V.COD_VEN) WHERE "
                 "V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND I.COD_EMP = :CODEMP) OR P.COD_PRO IN (SELECT E.COD_PRO "
                 "FROM ESTOQUE E WHERE  E.COD_EMP = :CODEMP) ORDER BY P.COD_PRO",
       perfilC ? std::function<void(Query&)>(empresa) : std::function<void(Query&)>(periodo), [&](Query& q) {
           // One record for each product, keyed by COD_PRO, which the item records of blocks C and
           // H use as COD_ITEM.
           auto& p = b0.Registro0200New();
           const bool servico = Aparado(q, "ICMS_SERVICO_GRP") == "S";
           p.COD_ITEM = Texto(q, "COD_PRO");
           p.DESCR_ITEM = Aparado(q, "NOME_PRO");
           const std::string barra = Texto(q, "CODIGO_BARRA_PRO");
           // Bar codes shorter than eight characters are left out: "1234" becomes blank, while a
           // 13-digit code is kept.
           p.COD_BARRA = barra.size() >= 8 ? barra : "";
           p.UNID_INV = Texto(q, "DESCRICAO");
           // The ICMS group is tested first, so a product in a service group is a service whatever
           // its CODIGO_TIPO. Among the rest, type 2 is raw material and any other value is goods
           // for resale.
           p.TIPO_ITEM = servico                       ? efd::TOrviTipoItem::tiServicos
                         : Inteiro(q, "CODIGO_TIPO") == 2 ? efd::TOrviTipoItem::tiMateriaPrima
                                                      : efd::TOrviTipoItem::tiMercadoriaRevenda;
           p.COD_NCM = Aparado(q, "COD_NCM");
           // A service carries no ICMS rate, even when its group has one stored.
           p.ALIQ_ICMS = servico ? 0.0 : Numero(q, "ALIQUOTA_GRP");
       });
    // A single fixed ledger account. Its code "1" is repeated as COD_CTA in the C350 and H010
    // records, so the three places must change together.
    auto& conta = b0.Registro0500New();
    conta.DT_ALT = sys::EncodeDate(2011, 11, 30);
    conta.COD_NAT_CC = "01";
    conta.IND_CTA = "A";
    conta.NIVEL = "1";
    conta.COD_CTA = "1";
    conta.NOME_CTA = "CONTA CONTÁBIL 1";

    // Block C.
    double debitos = 0;
    // Counts the C100, C350 and C405 records. If it is still 0 at the end of block C, the block is
    // marked as having no data.
    int documentos = 0;
    // Adds to the debit total only when the CFOP is a debit: 18.00 under "5102" is added, 18.00
    // under "1102" is ignored. Rounding to four decimals at each step keeps binary fractions from
    // piling up over many records.
    auto debita = [&](const std::string& cfop, double icms) {
        if (CfopDebito(cfop)) debitos = Rounded4(debitos + icms);
    };
    // The reference is kept because IND_MOV is decided again once the whole block has been read.
    auto& c001 = bc.RegistroC001New();
    c001.IND_MOV = TOrviIndMov::imComDados;
    // Note codes in the order their C100 records are created, so notas[i] belongs to Items(i) in
    // the loop below. Each C100 must therefore push exactly one code.
    std::vector<int> notas;
    Le(dm,
       "select * from nota_fiscal where COD_EMP=:CODEMP and Data_emissao_nf between :DATAINI and :DATAFIM and "
       "CODIFICACAO_FISCAL='55' and PAF_ECF='S'",
       notasDoPeriodo, [&](Query& q) {
           auto& n = bc.RegistroC100New();
           ++documentos;
           notas.push_back(Inteiro(q, "COD_NF"));
           // Types up to 4 are outgoing operations and 5 or more are incoming: 4 gives saída, 5
           // gives entrada.
           n.IND_OPER = Inteiro(q, "TIPO_NOTA_FISCAL") > 4 ? efd::TOrviIndOper::tpEntradaAquisicao
                                                       : efd::TOrviIndOper::tpSaidaPrestacao;
           n.IND_EMIT = efd::TOrviIndEmit::edEmissaoPropria;
           n.COD_PART = Texto(q, "COD_CLI");
           n.COD_MOD = "55";
           const std::string cancelado = Aparado(q, "STATUS_CANCELADO");
           // These tests overwrite one another, so their order matters and the last one that holds
           // wins. For example, a note with CANCELADA_NF "S", an empty STATUS_CANCELADO and its
           // two keys and protocol filled is first set to cancelled and then back to regular. With
           // STATUS_CANCELADO "S" the last test fails and it stays cancelled.
           n.COD_SIT = efd::TOrviCodSit::sdRegular;
           if (Aparado(q, "CANCELADA_NF") == "S" || cancelado == "S") n.COD_SIT = efd::TOrviCodSit::sdCancelado;
           if (Aparado(q, "STATUS_INUTILIZADO") == "S") n.COD_SIT = efd::TOrviCodSit::sdDoctoNumInutilizada;
           if (!Aparado(q, "CHAVE_ACESSO_NFE").empty() && !Aparado(q, "CHAVE2").empty() &&
               !Aparado(q, "PROTOCOLO_NFE").empty() && cancelado.empty())
               n.COD_SIT = efd::TOrviCodSit::sdRegular;
           n.SER = Texto(q, "SERIE_NOTA");
           std::string num = Aparado(q, "NUMERO_NOTA_NF");
           // Pads with zeros on the left to nine digits: "123" becomes "000000123". A longer
           // number is kept whole.
           if (num.size() < 9) num.insert(0, 9 - num.size(), '0');
           n.NUM_DOC = num;
           std::string chave;
           // Keeps the digits only, so a text prefix, blanks or separators stored with the access
           // key do not reach the file.
           for (char ch : Texto(q, "CHAVE_ACESSO_NFE"))
               if (ch >= '0' && ch <= '9') chave += ch;
           n.CHV_NFE = chave;
           // There is no separate date of entry or exit; the issue date serves for both.
           n.DT_DOC = n.DT_E_S = Dia(q, "DATA_EMISSAO_NF");
           n.VL_DOC = Cur(Numero(q, "VALOR_TOTAL_NF"));
           n.VL_DESC = Cur(Numero(q, "DESCONTO_NF"));
           n.VL_MERC = Cur(Numero(q, "VALOR_TOTAL_PROD_NF"));
           const std::string frete = Aparado(q, "FRETE_CONTA_NF");
           // Only "2", "3" and "4" are mapped. Any other value, blank included, leaves the record
           // with its initial IND_FRT.
           if (frete == "2") n.IND_FRT = efd::TOrviIndFrt::tfPorContaDestinatario;
           if (frete == "3") n.IND_FRT = efd::TOrviIndFrt::tfPorContaTerceiros;
           if (frete == "4") n.IND_FRT = efd::TOrviIndFrt::tfSemCobrancaFrete;
           n.VL_FRT = Cur(Numero(q, "VALOR_FRETE_NF"));
           n.VL_SEG = Cur(Numero(q, "VALOR_SEGURO_NF"));
           n.VL_OUT_DA = Cur(Numero(q, "OUTRAS_DESPESAS_NF"));
           n.VL_BC_ICMS = Cur(Numero(q, "BASE_CALCULO_ICMS_NF"));
           n.VL_ICMS = Cur(Numero(q, "VALOR_ICMS_NF"));
           n.VL_BC_ICMS_ST = Cur(Numero(q, "BASE_SUBST_NF"));
           n.VL_ICMS_ST = Cur(Numero(q, "VALOR_SUBST_NF"));
           n.VL_IPI = Cur(Numero(q, "VALOR_IPI_NF"));
           n.VL_PIS = Cur(Numero(q, "VALOR_PIS"));
           n.VL_COFINS = Cur(Numero(q, "VALOR_COFINS"));
       });
    for (std::size_t i = 0; i < notas.size(); ++i) {
        // Goes back to the C100 records already created, which relies on RegistroC001New() giving
        // the same C001 they were added to. Payment and tax summary need queries of their own for
        // each note.
        auto& n = bc.RegistroC001New().RegistroC100.Items(i);
        int parcelas = 0;
        Le(dm, "SELECT COUNT(*) N FROM CONTAS_RECEBER WHERE numdocumento_ctr = :DOC AND COD_EMP = :CODEMP",
           [&](Query& q) {
               // The receivables are linked by text made from the note's internal code, not its
               // printed number: COD_NF 123 is looked up as "NF 123".
               q.ParamByName("DOC").SetAsString("NF " + std::to_string(notas[i]));
               q.ParamByName("CODEMP").SetAsInteger(emp);
           },
           [&](Query& q) { parcelas = Inteiro(q, "N"); });
        // Two or more instalments mean payment on term; one or none means cash.
        n.IND_PGTO = parcelas > 1 ? efd::TOrviIndPgto::tpPrazo : efd::TOrviIndPgto::tpVista;
        Le(dm,
           "select I.cst, I.cod_cfo, I.aliq, SUM( I.valor_total ) TOTAL, SUM( I.base_calculo ) BC_ICMS, SUM( "
           "I.valor_icms ) V_ICMS, SUM( I.base_subtrib ) BC_ICMS_ST, SUM( I.valor_subtrib ) V_ICMS_ST, SUM( "
           "I.reducao_icms ) V_REDUCAO, SUM( I.valor_ipi ) V_IPI  from itens_nota_fiscal I INNER JOIN nota_fiscal NF "
           "on ( NF.cod_nf = I.cod_nf ) where NF.cod_nf = :codnf group by I.cst, I.cod_cfo, I.Aliq",
           [&](Query& q) { q.ParamByName("codnf").SetAsInteger(notas[i]); },
           [&](Query& q) {
               // The query groups by CST, CFOP and rate, so each combination in the note gives one
               // record with its sums. The items' ICMS goes to the debits from here, not from the
               // C100 totals, because only the items have a CFOP to test.
               auto& r = n.RegistroC190.New();
               r.CST_ICMS = Texto(q, "CST");
               r.CFOP = Texto(q, "COD_CFO");
               r.ALIQ_ICMS = Cur(Numero(q, "ALIQ"));
               r.VL_OPR = Cur(Numero(q, "TOTAL"));
               r.VL_BC_ICMS = Cur(Numero(q, "BC_ICMS"));
               r.VL_ICMS = Cur(Numero(q, "V_ICMS"));
               r.VL_BC_ICMS_ST = Cur(Numero(q, "BC_ICMS_ST"));
               r.VL_ICMS_ST = Cur(Numero(q, "V_ICMS_ST"));
               r.VL_RED_BC = Cur(Numero(q, "V_REDUCAO"));
               r.VL_IPI = Cur(Numero(q, "V_IPI"));
               debita(r.CFOP, Numero(q, "V_ICMS"));
           });
    }
    // Only profile A lists the model 02, series D sales one by one, with their items and tax
    // summary. The vector pairs each sale with its C350 by index, as with the notes above.
    if (perfil == efd::TOrviIndPerfil::pfPerfilA) {
        std::vector<int> vendas;
        Le(dm,
           "SELECT COD_VEN, SERIE_NOTA_FISCAL, NUMERO_NOTA_FISCAL, DATA_VEN, R04_CNPJ_CLIENTE, TOTAL_VEN, DESCONTO_VEN "
           "FROM VENDAS WHERE DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND  COD_EMP = :CODEMP AND CANCELADA_VEN = 0 AND "
           "CODIFICACAO_FISCAL = '02' AND SERIE_NOTA_FISCAL = 'D'  ORDER BY NUMERO_NOTA_FISCAL",
           periodo, [&](Query& q) {
               auto& r = bc.RegistroC350New();
               ++documentos;
               vendas.push_back(Inteiro(q, "COD_VEN"));
               r.SER = Texto(q, "SERIE_NOTA_FISCAL");
               r.NUM_DOC = Texto(q, "NUMERO_NOTA_FISCAL");
               r.DT_DOC = Dia(q, "DATA_VEN");
               r.CNPJ_CPF = Documento(Texto(q, "R04_CNPJ_CLIENTE"));
               // fabs makes a discount stored as -5 or as 5 count the same, so the subtraction
               // below always lowers the total.
               const double desc = std::fabs(Numero(q, "DESCONTO_VEN"));
               r.VL_MERC = Cur(Numero(q, "TOTAL_VEN"));
               r.VL_DESC = Cur(desc);
               r.VL_DOC = Cur(Numero(q, "TOTAL_VEN") - desc);
               r.COD_CTA = "1";
           });
        for (std::size_t i = 0; i < vendas.size(); ++i) {
            auto& v = bc.RegistroC001New().RegistroC350.Items(i);
            auto venda = [&](Query& q) { q.ParamByName("CODVEN").SetAsInteger(vendas[i]); };
            Le(dm,
               "SELECT I.ORDEM, I.COD_PRO, I.QUANT, I.VALOR, (I.QUANT * I.VALOR) TOTAL, I.DESCONTO, U.DESCRICAO FROM "
               "ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = V.COD_VEN) INNER JOIN PRODUTO P ON (I.COD_PRO = "
               "P.COD_PRO) INNER JOIN UNIDADE_MEDIDA U ON (P.CODIGO_UNIDADE_SAIDA = U.CODIGO) WHERE V.COD_VEN = :CODVEN "
               " ORDER BY I.ORDEM",
               venda, [&](Query& q) {
                   auto& r = v.RegistroC370.New();
                   r.NUM_ITEM = Texto(q, "ORDEM");
                   r.COD_ITEM = Texto(q, "COD_PRO");
                   r.QTD = Numero(q, "QUANT");
                   r.UNID = Texto(q, "DESCRICAO");
                   r.VL_ITEM = Cur(Numero(q, "TOTAL"));
                   r.VL_DESC = Cur(Numero(q, "DESCONTO"));
               });
            // Each line's net value also bears its share of the sale's discount, taken as a
            // percentage of TOTAL_VEN + DESCONTO_VEN. With 90 and 10 the percentage is 10 * 100 /
            // 100 = 10, so a line of 50 goes in as 45. The result is summed by CST, CFOP and rate.
            Le(dm,
               "SELECT SUM(((I.QUANT * I.VALOR) - I.DESCONTO) - ((((V.DESCONTO_VEN * 100) / (V.TOTAL_VEN + "
               "V.DESCONTO_VEN)) * ((I.QUANT * I.VALOR) - I.DESCONTO)) / 100)) VALOR,  P.CST_CF_EST, "
               "P.CFOP_VENDAS_CF_EST, G.ALIQUOTA_GRP, G.TIPO_GRP FROM ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = "
               "V.COD_VEN) INNER JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO) INNER JOIN GRUPO_ICMS G ON (P.ICMS_CF_EST = "
               "G.COD_GRP) WHERE V.COD_VEN = :CODVEN GROUP BY P.CST_CF_EST, P.CFOP_VENDAS_CF_EST, G.ALIQUOTA_GRP, "
               "G.TIPO_GRP ORDER BY P.CST_CF_EST, P.CFOP_VENDAS_CF_EST, G.ALIQUOTA_GRP",
               venda, [&](Query& q) {
                   auto& r = v.RegistroC390.New();
                   const double aliq = Numero(q, "ALIQUOTA_GRP"), valor = Numero(q, "VALOR");
                   // A rate of 0 leaves no tax base, though the operation value is still declared.
                   // At 18 % a value of 50 gives a base of 50 and an ICMS of 9.
                   const double base = aliq > 0 ? valor : 0, icms = Rounded4(aliq * base / 100);
                   r.CST_ICMS = Texto(q, "CST_CF_EST");
                   r.CFOP = Texto(q, "CFOP_VENDAS_CF_EST");
                   r.ALIQ_ICMS = Cur(aliq);
                   r.VL_OPR = Cur(valor);
                   r.VL_BC_ICMS = Cur(base);
                   r.VL_ICMS = Cur(icms);
                   debita(r.CFOP, icms);
               });
        }
    }
    // Printer coupons: per register with maps in the period, per map.
    struct Caixa {
        int cod;
        std::string serie, modelo;
    };
    std::vector<Caixa> caixas;
    // Registers without a printer serial number are left out, since the serial identifies the
    // printer in C400.
    Le(dm,
       "SELECT COD_CAI, R01_NUMERO_SERIE, R01_MODELO_ECF  FROM CAIXA  WHERE COD_EMP = :CODEMP AND R01_NUMERO_SERIE IS "
       "NOT NULL  ORDER BY COD_CAI",
       empresa, [&](Query& q) { caixas.push_back({Inteiro(q, "COD_CAI"), Texto(q, "R01_NUMERO_SERIE"), Texto(q, "R01_MODELO_ECF")}); });
    for (const Caixa& cx : caixas) {
        struct Mapa {
            // One daily summary of the printer: its code, day, restart counter, reduction counter,
            // last COO and accumulated grand total.
            int codigo;
            TDateTime data;
            int cro, crz, coo;
            double gt;
        };
        std::vector<Mapa> mapas;
        Le(dm,
           "SELECT CODIGO, DATA, CONTADOR_REINICIO_OPERACAO, CONT_REDUCAO, COO_FINAL, GT_FINAL, VENDA_BRUTA FROM "
           "MAPA_RESUMO  WHERE DATA BETWEEN :DATAINI AND :DATAFIN AND  CHECKOUT = :CHECKOUT AND COD_EMP = :CODEMP  "
           "ORDER BY DATA",
           [&](Query& q) {
               periodo(q);
               q.ParamByName("CHECKOUT").SetAsInteger(cx.cod);
           },
           [&](Query& q) {
               // The values are matched to the fields by position. The three counters are all int,
               // so swapping two of them would still compile and would silently put the wrong
               // number in C405.
               mapas.push_back({Inteiro(q, "CODIGO"), Dia(q, "DATA"), Inteiro(q, "CONTADOR_REINICIO_OPERACAO"),
                                Inteiro(q, "CONT_REDUCAO"), Inteiro(q, "COO_FINAL"), Numero(q, "GT_FINAL")});
           });
        // A register with no summary in the period writes nothing, not even its C400.
        if (mapas.empty()) continue;
        auto& c400 = bc.RegistroC400New();
        c400.COD_MOD = "2D";
        c400.ECF_MOD = cx.modelo;
        c400.ECF_FAB = cx.serie;
        std::string numCx = std::to_string(cx.cod);
        // The register number takes at least three digits: 7 becomes "007", 1234 stays as it is.
        if (numCx.size() < 3) numCx.insert(0, 3 - numCx.size(), '0');
        c400.ECF_CX = numCx;
        for (const Mapa& m : mapas) {
            // Created through the block and not through c400, so it must come after the C400 of
            // its own register. Each daily summary counts as a document, even if it turns out to
            // have no totalizers.
            auto& c405 = bc.RegistroC405New();
            ++documentos;
            c405.DT_DOC = m.data;
            c405.CRO = m.cro;
            c405.CRZ = m.crz;
            c405.NUM_COO_FIN = m.coo;
            c405.GT_FIN = Cur(m.gt);
            Currency bruta;
            struct Tot {
                std::string indice;
                int grp;
            };
            // Runs parallel to the C420 records: tots[t] keeps the product group of Items(t),
            // which the record itself has no field for and which the profile B query needs.
            std::vector<Tot> tots;
            Le(dm, "SELECT INDICE_R03, VALOR, COD_GRP FROM ITENS_MAPA_RESUMO WHERE CODIGO = :CODIGO AND VALOR > 0 ORDER BY INDICE_R03",
               [&](Query& q) { q.ParamByName("CODIGO").SetAsInteger(m.codigo); },
               [&](Query& q) {
                   auto& t = c405.RegistroC420.New();
                   t.COD_TOT_PAR = Aparado(q, "INDICE_R03");
                   t.VLR_ACUM_TOT = Cur(Numero(q, "VALOR"));
                   t.NR_TOT = NumeroTotalizador(t.COD_TOT_PAR);
                   // These totalizers get a C420 but do not enter the day's gross sale. The match
                   // is exact and case sensitive. With "01T1800" at 100, "Can-T" at 10 and "DO" at
                   // 5, the gross is 110.
                   static const char* const kForaDaBruta[] = {"OPNF", "DO", "AO", "Can-O", "IOF"};
                   bool fora = false;
                   for (const char* k : kForaDaBruta) fora = fora || t.COD_TOT_PAR == k;
                   if (!fora) bruta += t.VLR_ACUM_TOT;
                   tots.push_back({t.COD_TOT_PAR, Inteiro(q, "COD_GRP")});
               });
            c405.VL_BRT = bruta;
            // Profile B details each totalizer by product. The link is the ICMS group: the
            // products sold that day whose ICMS_CF_EST equals the totalizer's COD_GRP. Cancelled
            // sales and cancelled items are left out.
            if (perfil == efd::TOrviIndPerfil::pfPerfilB) {
                for (std::size_t t = 0; t < tots.size(); ++t) {
                    auto& c420 = c405.RegistroC420.Items(t);
                    Le(dm,
                       "SELECT I.COD_PRO, SUM(I.QUANT) QUANT, SUM(((I.QUANT * I.VALOR) - I.DESCONTO) - "
                       "((((V.DESCONTO_VEN * 100) / (V.TOTAL_VEN + V.DESCONTO_VEN)) * ((I.QUANT * I.VALOR) - "
                       "I.DESCONTO)) / 100)) VALOR,  U.DESCRICAO FROM ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = "
                       "V.COD_VEN) INNER JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO) INNER JOIN UNIDADE_MEDIDA U ON "
                       "(P.CODIGO_UNIDADE_SAIDA = U.CODIGO) WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND   "
                       "(V.COD_CAI = :CODCAI AND I.COD_EMP = :CODEMP) AND P.ICMS_CF_EST = :CODGRP AND I.CANCELADO = 0 "
                       "AND V.cancelada_ven = 0 and V.CODIFICACAO_FISCAL = '2D'  GROUP BY I.COD_PRO, U.DESCRICAO ORDER "
                       "BY I.COD_PRO",
                       [&](Query& q) {
                           // Both ends get the summary's own day, so the BETWEEN covers that day
                           // and not the whole period.
                           q.ParamByName("DATAINI").SetAsDate(m.data);
                           q.ParamByName("DATAFIN").SetAsDate(m.data);
                           Liga(q, {{"CODCAI", cx.cod}, {"CODEMP", emp}, {"CODGRP", tots[t].grp}});
                       },
                       [&](Query& q) {
                           auto& r = c420.RegistroC425.New();
                           r.COD_ITEM = Texto(q, "COD_PRO");
                           r.QTD = Numero(q, "QUANT");
                           r.UNID = Texto(q, "DESCRICAO");
                           r.VL_ITEM = Cur(Numero(q, "VALOR"));
                       });
                }
            }
            // Binder for the queries on one register's day, used by the coupon list and by the
            // C490 summary.
            auto doDia = [&](Query& q) {
                q.ParamByName("DATA").SetAsDate(m.data);
                q.ParamByName("CODCAI").SetAsInteger(cx.cod);
                q.ParamByName("CODEMP").SetAsInteger(emp);
            };
            // Profile A lists every coupon and its items. B and C skip this part and give the
            // day's sales through the totalizers and the C490 summary alone.
            if (perfil == efd::TOrviIndPerfil::pfPerfilA) {
                struct Cupom {
                    int venda;
                    double desconto;
                };
                std::vector<Cupom> cupons;
                Le(dm,
                   "SELECT COD_VEN, CUPOM_FISCAL_VEN, DATA_VEN, TOTAL_VEN, R04_CNPJ_CLIENTE, R04_NOME_CLIENTE, "
                   "CANCELADA_VEN, NUMERO_NOTA_FISCAL, CODIFICACAO_FISCAL, desconto_ven FROM VENDAS WHERE DATA_VEN = "
                   ":DATA AND (COD_CAI = :CODCAI AND COD_EMP = :CODEMP) and CODIFICACAO_FISCAL = '2D' ORDER BY "
                   "CUPOM_FISCAL_VEN",
                   doDia, [&](Query& q) {
                       auto& r = c405.RegistroC460.New();
                       r.COD_MOD = "2D";
                       r.NUM_DOC = Texto(q, "CUPOM_FISCAL_VEN");
                       const bool cancelada = Inteiro(q, "CANCELADA_VEN") != 0;
                       r.COD_SIT = cancelada ? efd::TOrviCodSit::sdCancelado : efd::TOrviCodSit::sdRegular;
                       // A cancelled coupon keeps its number and situation, so the sequence shows
                       // no gap, but its date, value and customer stay empty.
                       if (!cancelada) {
                           r.DT_DOC = Dia(q, "DATA_VEN");
                           r.VL_DOC = Cur(Numero(q, "TOTAL_VEN"));
                           r.CPF_CNPJ = Documento(Texto(q, "R04_CNPJ_CLIENTE"));
                           r.NOM_ADQ = Texto(q, "R04_NOME_CLIENTE");
                       }
                       // Cancelled coupons are pushed too. Leaving them out would shift the
                       // indexes and attach items to the wrong C460. Their item query filters on
                       // CANCELADA_VEN = 0, so it brings no rows for them.
                       cupons.push_back({Inteiro(q, "COD_VEN"), std::fabs(Numero(q, "DESCONTO_VEN"))});
                   });
                for (std::size_t k = 0; k < cupons.size(); ++k) {
                    auto& c460 = c405.RegistroC460.Items(k);
                    struct Item {
                        std::string cod, unid, cst, cfop;
                        double quant, total, aliq;
                        int cancelado;
                    };
                    std::vector<Item> itens;
                    Le(dm,
                       "SELECT I.COD_PRO, I.QUANT, (( I.QUANT * I.VALOR) - I.desconto) TOTAL, I.CANCELADO, "
                       "P.CFOP_VENDAS_CF_EST, P.CST_CF_EST, G.ALIQUOTA_GRP, U.DESCRICAO, g.icms_servico_grp FROM "
                       "ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = V.COD_VEN) INNER JOIN PRODUTO P ON (I.COD_PRO "
                       "= P.COD_PRO) INNER JOIN GRUPO_ICMS G ON (P.ICMS_CF_EST = G.COD_GRP) INNER JOIN UNIDADE_MEDIDA U "
                       "ON (P.CODIGO_UNIDADE_SAIDA = U.CODIGO) WHERE I.COD_VEN = :CODVEN AND V.CANCELADA_VEN = 0 ORDER "
                       "BY ORDEM",
                       [&](Query& q) { q.ParamByName("CODVEN").SetAsInteger(cupons[k].venda); },
                       [&](Query& q) {
                           // Filled by position as well: DESCRICAO is the unit's, not the
                           // product's, and lands in `unid`. The rate is set to 0 here for
                           // services.
                           itens.push_back({Texto(q, "COD_PRO"), Texto(q, "DESCRICAO"), Texto(q, "CST_CF_EST"),
                                            Texto(q, "CFOP_VENDAS_CF_EST"), Numero(q, "QUANT"), Numero(q, "TOTAL"),
                                            Aparado(q, "ICMS_SERVICO_GRP") == "S" ? 0.0 : Numero(q, "ALIQUOTA_GRP"),
                                            Inteiro(q, "CANCELADO")});
                       });
                    const double parte =
                        cupons[k].desconto > 0 && !itens.empty() ? cupons[k].desconto / static_cast<double>(itens.size()) : 0;
                    for (const Item& it : itens) {
                        if (it.cancelado == 1) continue;
                        auto& r = c460.RegistroC470.New();
                        r.COD_ITEM = it.cod;
                        r.QTD = it.quant;
                        r.QTD_CANC = it.cancelado == 0 ? 0 : it.quant;
                        r.UNID = it.unid;
                        r.VL_ITEM = r.QTD_CANC == 0 ? Cur(it.total - parte) : Currency();
                        r.CST_ICMS = it.cst;
                        r.CFOP = it.cfop;
                        r.ALIQ_ICMS = Cur(it.aliq);
                    }
                }
            }
            // The day's coupon items of this company's register only.
            struct Linha490 {
                std::string cst, cfop;
                int grp;
                bool servico;
                double aliq;
            };
            std::vector<Linha490> linhas490;
            Le(dm,
               "SELECT SUM((I.QUANT * I.VALOR) - I.DESCONTO) VALOR, P.CST_CF_EST, P.CFOP_VENDAS_CF_EST, G.ALIQUOTA_GRP, "
               "G.TIPO_GRP, G.cod_grp,  g.icms_servico_grp FROM ITENS_VENDA I INNER JOIN VENDAS V ON (I.COD_VEN = "
               "V.COD_VEN) INNER JOIN PRODUTO P ON (I.COD_PRO = P.COD_PRO) INNER JOIN GRUPO_ICMS G ON (P.ICMS_CF_EST = "
               "G.COD_GRP) WHERE V.DATA_VEN = :DATA AND V.COD_CAI = :CODCAI AND V.COD_EMP = :CODEMP AND "
               "V.CODIFICACAO_FISCAL = '2D'  and v.cancelada_ven = 0 and i.cancelado = 0  GROUP BY P.CST_CF_EST, "
               "P.CFOP_VENDAS_CF_EST, G.ALIQUOTA_GRP, G.TIPO_GRP , G.cod_grp,  g.icms_servico_grp ORDER BY "
               "P.CST_CF_EST, P.CFOP_VENDAS_CF_EST, G.ALIQUOTA_GRP",
               doDia, [&](Query& q) {
                   linhas490.push_back({Texto(q, "CST_CF_EST"), Texto(q, "CFOP_VENDAS_CF_EST"), Inteiro(q, "COD_GRP"),
                                        Aparado(q, "ICMS_SERVICO_GRP") == "S", Numero(q, "ALIQUOTA_GRP")});
               });
            for (const Linha490& l : linhas490) {
                auto& r = c405.RegistroC490.New();
                r.CST_ICMS = l.cst;
                r.CFOP = l.cfop;
                // The operation value is the day's summary totalizer of the group (the first row).
                double valor = 0;
                // Later rows for the same group are ignored. When the summary has no totalizer for
                // the group, `valor` stays at 0, and so do the base and the tax.
                bool achou = false;
                Le(dm,
                   "select II.VALOR from itens_mapa_resumo II INNER join mapa_resumo M  ON ( M.codigo = II.codigo )  "
                   "where M.CODIGO = :CODIGO and II.cod_grp = :CODGRP",
                   [&](Query& p) {
                       p.ParamByName("CODIGO").SetAsInteger(m.codigo);
                       p.ParamByName("CODGRP").SetAsInteger(l.grp);
                   },
                   [&](Query& p) {
                       if (!achou) valor = Numero(p, "VALOR");
                       achou = true;
                   });
                r.VL_OPR = Cur(valor);
                // A service line declares only CST, CFOP and operation value: no rate, base or
                // ICMS, and nothing goes to the debits.
                if (!l.servico) {
                    const double base = l.aliq > 0 ? valor : 0, icms = Rounded4(l.aliq * base / 100);
                    r.ALIQ_ICMS = Cur(l.aliq);
                    r.VL_BC_ICMS = Cur(base);
                    r.VL_ICMS = Cur(icms);
                    // The printer coupons reach the debit total only here, for all three profiles.
                    // The C425 and C470 items add nothing, which keeps the same sale from being
                    // counted twice.
                    debita(r.CFOP, icms);
                }
            }
        }
    }
    if (documentos == 0) c001.IND_MOV = TOrviIndMov::imSemDados;

    // Block E: the ICMS owed is the debit total.
    auto& be = sped.Bloco_E();
    be.RegistroE001New().IND_MOV = TOrviIndMov::imComDados;
    auto& e100 = be.RegistroE100New();
    e100.DT_INI = inicio;
    e100.DT_FIN = fim;
    auto& e110 = be.RegistroE110New();
    // No credits are taken into account, so total debits, balance and ICMS to pay are the same
    // amount. This needs block C to be finished, since `debitos` is complete only then.
    e110.VL_TOT_DEBITOS = e110.VL_SLD_APURADO = e110.VL_ICMS_RECOLHER = Cur(debitos);
    auto& e116 = be.RegistroE116New();
    e116.COD_OR = "000";
    // Must stay equal to the VL_ICMS_RECOLHER of the E110 above, as it is the obligation for that
    // same amount.
    e116.VL_OR = Cur(debitos);
    e116.DT_VCTO = std::floor(fim);
    e116.COD_REC = "10";
    e116.IND_PROC = efd::TOrviOrigemProcesso::opNenhum;
    // The reference month is the period's, not the day the file is made.
    e116.MES_REF = sys::FormatDateTime("mmyyyy", fim);

    // Block H: the stock as it is now (kept as the shop's program has always written it).
    auto& bh = sped.Bloco_H();
    auto& h001 = bh.RegistroH001New();
    // Starts as empty and is changed by the first stock row below, so a company with no positive
    // stock gets an H001 without an H005.
    h001.IND_MOV = TOrviIndMov::imSemDados;
    // The total is read on its own because the H005 that carries it is created before the items
    // are gone through. Both queries need the same joins and filters, or the inventory value would
    // not match the sum of its lines.
    double totalEstoque = 0;
    Le(dm,
       "select SUM( E.estoque * P.valor_pro ) TOTAL from ESTOQUE E INNER JOIN PRODUTO P ON ( P.cod_pro = E.cod_pro ) "
       "INNER JOIN unidade_medida U ON ( P.codigo_unidade_saida = U.codigo ) where cod_EMP=:codemp and ESTOQUE > 0",
       [&](Query& q) { q.ParamByName("codemp").SetAsInteger(emp); },
       [&](Query& q) { totalEstoque = Numero(q, "TOTAL"); });
    efd::TRegistroH005* h005 = nullptr;
    Le(dm,
       "select E.*, U.descricao UNIDADE, P.valor_pro, ( E.estoque * P.valor_pro ) VL_ITEM from ESTOQUE E INNER JOIN "
       "PRODUTO P ON ( P.cod_pro = E.cod_pro ) INNER JOIN unidade_medida U ON ( P.codigo_unidade_saida = U.codigo ) "
       "where cod_EMP=:codemp and ESTOQUE > 0",
       [&](Query& q) { q.ParamByName("codemp").SetAsInteger(emp); },
       [&](Query& q) {
           // The first row opens the inventory; the pointer then stops later rows from opening
           // another. The H005 has to exist before the first H010 is added.
           if (!h005) {
               h001.IND_MOV = TOrviIndMov::imComDados;
               h005 = &bh.RegistroH005New();
               // A TDateTime counts days, with the time as its fraction, so floor leaves the last
               // day of the period without a time.
               h005->DT_INV = std::floor(fim);
               h005->VL_INV = Cur(totalEstoque);
           }
           auto& r = bh.RegistroH010New();
           r.COD_ITEM = Texto(q, "COD_PRO");
           r.UNID = Texto(q, "UNIDADE");
           // Quantity and unit price stay as double, and only the line's value becomes Currency.
           r.QTD = Numero(q, "ESTOQUE");
           r.VL_UNIT = Numero(q, "VALOR_PRO");
           r.VL_ITEM = Cur(Numero(q, "VL_ITEM"));
           r.IND_PROP = efd::TOrviIndProp::piInformante;
           r.COD_CTA = "1";
       });

    // Block 1.
    auto& b1 = sped.Bloco_1();
    b1.Registro1001New().IND_MOV = TOrviIndMov::imComDados;
    auto& r1010 = b1.Registro1010New();
    // Every one of the special operations asked about here is answered "N" for any shop; none of
    // it is read from the database.
    r1010.IND_EXP = r1010.IND_CCRF = r1010.IND_COMB = r1010.IND_USINA = r1010.IND_VA = r1010.IND_EE = r1010.IND_CART =
        r1010.IND_FORM = r1010.IND_AER = "N";
    return true;
}

// Returns the full name of the signed file, or "" after a warning when the accountant is missing,
// the save fails or the signature fails. Only the save is inside a try, so errors raised while
// reading the data reach the caller as exceptions.
std::string GeraEFD(ContextoJanelas& dm, TFiscalECF& ecf, TDateTime inicio, TDateTime fim) {
    // The window's message handler is optional. Without one the messages are dropped and the
    // caller has only the returned name to go by.
    auto aviso = [&](const std::string& t, const std::string& titulo, const std::string& tipo) {
        if (dm.Aviso) dm.Aviso(t, titulo, tipo);
    };
    efd::TOrviSPEDFiscal sped;
    sped.SetDelimitador("|");
    sped.SetReplaceDelimitador(false);
    sped.SetTrimString(true);
    sped.SetCurMascara("#0.00");
    sped.SetLinhasBuffer(100);
    // The same floored dates go to the writer and to MontaEFD, so the period given to the writer
    // agrees with the one in the queries and in E100.
    sped.SetDT_INI(std::floor(inicio));
    sped.SetDT_FIN(std::floor(fim));
    // The technical report number comes from the AAC component when the printer has one attached;
    // otherwise the file name is built with an empty number.
    const std::string laudo = ecf.ECF().AAC() ? ecf.ECF().AAC()->IdentPAF().NumeroLaudo : "";
    const std::string nome = NomeArquivoSintegra(laudo, sys::Now());
    sped.SetPath(sys::IncludeTrailingPathDelimiter(dm.Pasta));
    sped.SetArquivo(nome);
    // Everything is read before the file is opened: a database error leaves no file.
    if (!MontaEFD(dm, sped, std::floor(inicio), std::floor(fim))) {
        aviso("Sem dados do contador!\rArquivo não foi gerado", "MVPDV - Vendas Período", "ERRO");
        return "";
    }
    const std::string arquivo = sped.NomeArquivo();
    // A failure while writing, such as a folder that cannot be written to, becomes a warning and
    // an empty result.
    try {
        sped.SaveFileTXT();
    } catch (const std::exception& e) {
        aviso("O arquivo EFD não foi gerado: " + std::string(e.what()), "MVPDV - EFD", "ERRO");
        return "";
    }
    // Signing works on the file on disk, so it must come after the save, and nothing may change
    // the file afterwards. If it fails the caller gets "", but the file already saved is not
    // removed here.
    if (!ecf.AssinaturaDigital(arquivo)) {
        aviso("Não foi possível assinar o arquivo " + arquivo, "MVPDV - EFD", "ERRO");
        return "";
    }
    aviso("Arquivo gerado com sucesso!\r" + arquivo, "MVPDV - EFD", "INFO");
    return arquivo;
}

}  // namespace pos::paf
