/*
 * Finds point-of-sale sales and turns the selected ones into invoice lines. A search returns plain
 * records, the caller marks those wanted through selecionado, and GeraItensVendasCF links each
 * marked sale to the token, gathers its NFC-e key and appends its items. Reads run in short
 * read-only transactions that end before the function returns, so the results do not depend on an
 * open query. Failures of single sales are collected as messages and do not stop the others.
 */
#include "nfeprogram/cons_vendas_cf.h"

#include <nfeprogram/nota_fiscal.h>

#include <common/empresas_usuario.h>
#include <common/register_forms.h>

#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <algorithm>

namespace nfeprogram {

namespace db = platform::db;
namespace sys = platform::sys;
using platform::util::Trim;

namespace {

// These three read a nullable column as an empty text, 0 or a zero amount, so null and zero look
// alike in the records. Where the difference matters, as for NFCE_NUM, IsNull is tested apart.
std::string Texto(const db::Field& f) { return f.IsNull() ? std::string() : Trim(f.AsString()); }
int Inteiro(const db::Field& f) { return f.IsNull() ? 0 : f.AsInteger(); }
Currency Valor(const db::Field& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

// The cash register is matched with its company too (CAIXA's key), so a
// sale is never listed twice when two companies share a register number.
constexpr const char* kConsVendasCF =
    "SELECT V.*, C.NOME_CLI, T.NOME_TPV, VD.NOME_VEND, CX.R01_NUMERO_SERIE, CAST(V.DATA_HORA_VEN AS TIME) AS HORA, "
    "CV.NOME_CON, U.NOME_USU FROM VENDAS V INNER JOIN CLIENTE C ON C.COD_CLI = V.COD_CLI "
    "INNER JOIN TIPO_VENDA T ON T.COD_TPV = V.COD_TPV INNER JOIN CONVENIO CV ON CV.COD_CON = C.COD_CON "
    "INNER JOIN USUARIO U ON U.COD_USU = V.COD_USU INNER JOIN VENDEDOR VD ON VD.COD_VEND = V.COD_VEND "
    "INNER JOIN CAIXA CX ON CX.COD_CAI = V.COD_CAI AND CX.COD_EMP = V.COD_EMP";

}  // namespace

// Built once on the first call; callers share the same list by reference.
const std::vector<std::string>& TiposConsVendasCF() {
    static const std::vector<std::string> t{"CÓDIGO", "DATA", "CLIENTE", "COO", "CCF", "NOTA FISCAL", "NFCe"};
    return t;
}

// Returns the message to show, or an empty string when the search may run. The customer mode
// checks codCli and the date mode needs no key; the others check numero, where blanks alone count
// as empty.
std::string ConsVendasCFSemChave(const FiltroConsVendasCF& f) {
    const bool vazio = Trim(f.numero).empty();
    switch (f.modo) {
        case ModoConsVendasCF::Codigo: return vazio ? "Digite o código da Venda" : "";
        case ModoConsVendasCF::Cliente: return Trim(f.codCli).empty() ? "Digite o Código do Cliente" : "";
        case ModoConsVendasCF::Coo: return vazio ? "Digite o COO do Cupom" : "";
        case ModoConsVendasCF::Ccf: return vazio ? "Digite o CCF do Cupom" : "";
        case ModoConsVendasCF::NotaFiscal: return vazio ? "Digite o Número da Nota Fiscal" : "";
        case ModoConsVendasCF::Nfce: return vazio ? "Digite o Número da NFCe" : "";
        case ModoConsVendasCF::Data: return "";
    }
    return "";
}

// The WHERE text and the parameters are chosen by two switches on the same mode, and a name used
// in one must be filled in the other. The joins are inner, so a sale is listed only if its
// customer, sale type, agreement, user, seller and register rows exist. A key that is no number
// raises from StrToInt.
std::vector<VendaConsCF> BuscaVendasCF(db::Database& banco, const FiltroConsVendasCF& f) {
    std::string sql = kConsVendasCF;
    // Decides both the company condition in the SQL and the parameter filled for it further down.
    // A search by code ignores codEmp even when todasEmpresas is false.
    const bool empresa = f.modo != ModoConsVendasCF::Codigo && !f.todasEmpresas;
    const bool periodo = f.modo == ModoConsVendasCF::Data || f.modo == ModoConsVendasCF::Cliente;
    switch (f.modo) {
        case ModoConsVendasCF::Codigo: sql += " WHERE V.COD_VEN = :CODVEN"; break;
        case ModoConsVendasCF::Data: sql += " WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN"; break;
        case ModoConsVendasCF::Cliente:
            sql += " WHERE V.DATA_VEN BETWEEN :DATAINI AND :DATAFIN AND V.COD_CLI = :CODCLI";
            break;
        case ModoConsVendasCF::Coo: sql += " WHERE V.CUPOM_FISCAL_VEN = :CUPOM"; break;
        case ModoConsVendasCF::Ccf: sql += " WHERE V.R04_CCF = :CCF"; break;
        case ModoConsVendasCF::NotaFiscal: sql += " WHERE V.NUMERO_NOTA_FISCAL = :NF"; break;
        case ModoConsVendasCF::Nfce: sql += " WHERE V.NFCE_NUM = :NF"; break;
    }
    // Sale codes are shared by all companies: by code, as with every company
    // ticked, the user's companies.
    sql += empresa ? " AND V.COD_EMP = :CODEMP" : " AND " + common::EmpresasDoUsuario("V.COD_EMP");
    // The order is added last because the company condition must still belong to the WHERE clause.
    if (periodo) sql += " ORDER BY V.DATA_VEN, V.COD_VEN";
    db::Transaction tr(banco, db::Isolation::ReadOnlyCommitted);
    tr.StartTransaction();
    db::Query q(banco, tr);
    q.SetSQL(sql);
    const std::string numero = Trim(f.numero);
    switch (f.modo) {
        case ModoConsVendasCF::Codigo: q.ParamByName("CODVEN").SetAsInteger(sys::StrToInt(numero)); break;
        case ModoConsVendasCF::Coo: q.ParamByName("CUPOM").SetAsInteger(sys::StrToInt(numero)); break;
        case ModoConsVendasCF::Ccf: q.ParamByName("CCF").SetAsInteger(sys::StrToInt(numero)); break;
        // Both modes name their parameter :NF, though they compare different columns.
        case ModoConsVendasCF::NotaFiscal:
        case ModoConsVendasCF::Nfce: q.ParamByName("NF").SetAsInteger(sys::StrToInt(numero)); break;
        case ModoConsVendasCF::Cliente:
            // The customer search also needs the two dates, hence the fall through.
            q.ParamByName("CODCLI").SetAsInteger(sys::StrToInt(Trim(f.codCli)));
            [[fallthrough]];
        case ModoConsVendasCF::Data:
            q.ParamByName("DATAINI").SetAsDate(f.inicio);
            q.ParamByName("DATAFIN").SetAsDate(f.fim);
            break;
    }
    // Must use the same test as the SQL above, since just one of the two parameters exists in the
    // text.
    if (empresa) q.ParamByName("CODEMP").SetAsInteger(f.codEmp);
    else q.ParamByName(common::kParamUsuarioEmpresas).SetAsInteger(f.codUsu);
    q.Open();
    std::vector<VendaConsCF> vendas;
    for (; !q.Eof(); q.Next()) {
        VendaConsCF v;
        v.codVen = Inteiro(q.FieldByName("COD_VEN"));
        v.codEmp = Inteiro(q.FieldByName("COD_EMP"));
        v.codCai = Inteiro(q.FieldByName("COD_CAI"));
        v.codCli = Inteiro(q.FieldByName("COD_CLI"));
        v.data = q.FieldByName("DATA_VEN").IsNull() ? 0 : q.FieldByName("DATA_VEN").AsDateTime();
        v.hora = q.FieldByName("HORA").IsNull() ? 0 : q.FieldByName("HORA").AsDateTime();
        v.nomeCli = Texto(q.FieldByName("NOME_CLI"));
        v.nomeTpv = Texto(q.FieldByName("NOME_TPV"));
        v.nomeVend = Texto(q.FieldByName("NOME_VEND"));
        v.nomeUsu = Texto(q.FieldByName("NOME_USU"));
        v.nomeCon = Texto(q.FieldByName("NOME_CON"));
        v.serieEcf = Texto(q.FieldByName("R01_NUMERO_SERIE"));
        v.desconto = Valor(q.FieldByName("DESCONTO_VEN"));
        v.total = Valor(q.FieldByName("TOTAL_VEN"));
        v.coo = Inteiro(q.FieldByName("CUPOM_FISCAL_VEN"));
        v.ccf = Inteiro(q.FieldByName("R04_CCF"));
        v.numeroNotaFiscal = Inteiro(q.FieldByName("NUMERO_NOTA_FISCAL"));
        // Kept beside nfceNum because a null number is stored there as 0. ItensDaVendaCF picks the
        // CFOP by this flag.
        v.temNfce = !q.FieldByName("NFCE_NUM").IsNull();
        v.nfceNum = Inteiro(q.FieldByName("NFCE_NUM"));
        v.nfceSerie = Inteiro(q.FieldByName("NFCE_SERIE"));
        v.cancelada = Inteiro(q.FieldByName("CANCELADA_VEN")) == 1;
        v.consignada = Texto(q.FieldByName("CONSIGNADA")) == "S";
        v.importada = Texto(q.FieldByName("IMPORTADO_NFE")) == "S";
        v.chaveNfce = Texto(q.FieldByName("CHAVE_NFCE"));
        vendas.push_back(std::move(v));
    }
    q.Close();
    tr.Commit();
    return vendas;
}

// An NFC-e gives 5929 whatever the state, so the two configured codes matter only for other sales:
// the first for a customer in the same state, the second for one outside it.
std::string CfopDaVendaCF(bool nfce, bool mesmoEstado, const std::string& cfopEstado, const std::string& cfopFora) {
    if (nfce) return "5929";
    return Trim(mesmoEstado ? cfopEstado : cfopFora);
}

// Reads the sale's items with the product's tax columns and builds recalculated invoice lines. The
// state test uses the codCli passed in, not the customer stored in the sale. ordem is both input
// and output: it gives the number of the first line and comes back as the next free one.
std::vector<ItemNotaFiscal> ItensDaVendaCF(db::Database& banco, int codEmp, int codCli, const VendaConsCF& v,
                                           int& ordem) {
    NotaFiscalService svc(banco, codEmp);
    const bool mesmo = svc.MesmoEstado(false, codCli);
    // The NFC-e branch passes empty codes because CfopDaVendaCF does not look at them there. For
    // other sales the service supplies the code.
    const std::string cfop = v.temNfce ? CfopDaVendaCF(true, mesmo, "", "") : svc.CfopCupom(mesmo);
    // The final consumer's columns: a coupon's buyer is no contributor.
    const PerfilTributario perfil = EscolhePerfil(mesmo, false);
    // Names the product columns for the chosen profile. They are joined into the SQL as text,
    // since a column name cannot be a parameter, and the aliases GRUPO, CST, IPI and REDUCAO let
    // the loop read them the same way for each profile.
    const ColunasPerfil col = ColunasDoPerfil(perfil);
    db::Transaction tr(banco, db::Isolation::ReadOnlyCommitted);
    tr.StartTransaction();
    db::Query q(banco, tr);
    // The profile's column names come from the fixed list; the sale is a parameter.
    q.SetSQL(std::string("SELECT I.ORDEM, I.COD_PRO, I.QUANT, I.VALOR, I.CANCELADO, P.NOME_PRO, "
                         "P.CLASSIFICACAO_FISCAL, P.CST_PIS, P.CST_COFINS, P.CST_IPI, P.CSOSN, U.DESCRICAO, "
                         "G.ALIQUOTA_GRP, G.NOME_GRP, P.") +
             col.grupo + " AS GRUPO, P." + col.cst + " AS CST, P." + col.ipi + " AS IPI, P." + col.reducao +
             " AS REDUCAO FROM ITENS_VENDA I INNER JOIN PRODUTO P ON P.COD_PRO = I.COD_PRO "
             "LEFT JOIN UNIDADE_MEDIDA U ON U.CODIGO = P.CODIGO_UNIDADE_SAIDA "
             "LEFT JOIN GRUPO_ICMS G ON G.COD_GRP = P." +
             col.grupo + " WHERE I.COD_VEN = :CODVEN ORDER BY I.ORDEM");
    // The unit and tax group are joined with LEFT JOIN, so an item whose product has neither still
    // becomes a line, with an empty unit and a zero ICMS rate.
    q.ParamByName("CODVEN").SetAsInteger(v.codVen);
    q.Open();
    std::vector<ItemNotaFiscal> itens;
    for (; !q.Eof(); q.Next()) {
        // A cancelled item was not sold: it has no place on the invoice.
        if (Inteiro(q.FieldByName("CANCELADO")) == 1) continue;
        ItemNotaFiscal i;
        i.codPro = Inteiro(q.FieldByName("COD_PRO"));
        i.nomeProduto = Texto(q.FieldByName("NOME_PRO"));
        i.quant = Valor(q.FieldByName("QUANT"));
        i.unit = Valor(q.FieldByName("VALOR"));
        i.unidade = Texto(q.FieldByName("DESCRICAO"));
        i.cfop = cfop;
        i.classificacaoFiscal = Texto(q.FieldByName("CLASSIFICACAO_FISCAL"));
        i.aliqIcms = Valor(q.FieldByName("ALIQUOTA_GRP"));
        i.nomeGrp = Texto(q.FieldByName("NOME_GRP"));
        i.cstPis = Texto(q.FieldByName("CST_PIS"));
        i.cstCofins = Texto(q.FieldByName("CST_COFINS"));
        i.cstIpi = Texto(q.FieldByName("CST_IPI"));
        i.csosn = Texto(q.FieldByName("CSOSN"));
        // Carries the profile's own columns to AplicaPerfil, apart from the fields copied straight
        // into the line.
        ProdutoPerfil p;
        p.codGrp = Inteiro(q.FieldByName("GRUPO"));
        p.cst = Texto(q.FieldByName("CST"));
        p.aliqIpi = Valor(q.FieldByName("IPI"));
        p.reducao = Valor(q.FieldByName("REDUCAO"));
        // Made from point-of-sale sales: the CFOP above stays.
        AplicaPerfil(i, perfil, p, kTipoVendasCupom, true, cfop);
        // Set after AplicaPerfil, so that its result cannot replace them, and before
        // RecalculaLinha, so that the line is worked out with these values.
        i.st = false;
        i.vrAgregado = Currency();
        RecalculaLinha(i, ModoLinha::Quantidade);
        i.ordem = ordem++;
        itens.push_back(std::move(i));
    }
    q.Close();
    tr.Commit();
    return itens;
}

// Without the insert permission it throws before anything is linked. After that, errors deriving
// from std::exception end up in the result's erros, so the caller has to look there even when
// items came back. chaves belongs to the caller and is added to, not cleared.
ResultadoVendasCF GeraItensVendasCF(db::Database& banco, int codEmp, int codCli, const std::string& token,
                                    const std::vector<VendaConsCF>& vendas, std::vector<std::string>& chaves) {
    if (!common::Acesso(kAcessoNotaFiscal, "I"))
        throw ErroNotaFiscal("Você não tem permissão para efetuar esta operação.");
    ResultadoVendasCF r;
    int ordem = 1;
    for (const auto& v : vendas) {
        if (!v.selecionado) continue;
        // The link and the items are tried apart: when the link fails, the message is kept, the
        // key is not added and the items are still fetched.
        try {
            // The key is added only after the link succeeds. The search through chaves keeps a key
            // from appearing twice, also one the caller already had there.
            VinculaVendaCupom(banco, token, v.codVen, v.coo, sys::FormatDateTime("dd/mm/yyyy", v.data), v.serieEcf);
            if (!v.chaveNfce.empty() && std::find(chaves.begin(), chaves.end(), v.chaveNfce) == chaves.end())
                chaves.push_back(v.chaveNfce);
        } catch (const std::exception& e) {
            r.erros.push_back(std::string("Erro ao Cadastra venda na NF-e. ") + e.what());
        }
        try {
            // A sale whose items fail leaves no gap in the numbering.
            int proximo = ordem;
            auto itens = ItensDaVendaCF(banco, codEmp, codCli, v, proximo);
            ordem = proximo;
            // Appended only once the sale's items are complete, so a failed sale leaves no partial
            // lines in the result.
            r.itens.insert(r.itens.end(), itens.begin(), itens.end());
        } catch (const std::exception& e) {
            r.erros.push_back(std::string("Erro ao buscar os itens. ") + "\r" +
                              "Verifique CFOP e CST no cadastro dos produtos - Erro: " + e.what());
        }
    }
    return r;
}

}  // namespace nfeprogram
