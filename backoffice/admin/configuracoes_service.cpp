/*
 * Loads one company's PARAMETROS row into a map keyed by column name and writes such a map back
 * through a fixed list of columns. Secrets have their own conversions, chosen per column from a
 * table: hashed values can't be read back, sealed ones can be opened again. Grava stores the map's
 * values exactly as given, so a secret has to go through GuardaSegredo (newly typed) or
 * MantemSegredo (carried over) before it is put in the map. Both database methods work on the data
 * module's default transaction and first commit whatever is open on it.
 */
#include "backoffice/admin/configuracoes_service.h"

#include "backoffice/base/segredos.h"

#include <platform/cert/stored_secret.h>
#include <platform/db/database.h>
#include <platform/db/query.h>
#include <platform/db/transaction.h>
#include <platform/sys/error.h>
#include <platform/util/password.h>

namespace backoffice::admin {

// Grava builds its SQL text and binds its parameters from this list, so a name added here must
// exist in the table and also be filled in by whoever prepares the map, or every save throws.
// Binding goes by name, so the order affects only the statement's text.
const std::vector<std::string>& ColunasConfiguracoes() {
    static const std::vector<std::string> colunas = {
        "MOSTRAR_ESTOQUE_VENDA", "SAIDAS_ESTOQUE_NEGATIVO", "SENHA_EXCLUIR_VENDA", "DESCONTO_ITEM_VENDA", 
        "DESCONTO_TOTAL_VENDA", "DESCONTO_MAXIMO_VENDA", "TAMANHO_CODIGO_BALANCA", "LANCAR_CHEQUE_CAIXA", 
        "ALTERAR_PARCELAS", "CONS_PROD_RAPIDA_VENDAS", "MOSTRAR_PROMOCAO_VENDAS", "MOSTRAR_SOMENTE_PROD_COM_EST", 
        "QUANT_MAXIMA_VENDAS", "VALOR_MAXIMO_VENDAS", "IMPRIMIR_NOME_OPERADOR", "INICIAR_VENDAS_FORMA_PAGAMENTO", 
        "CONSULTAR_PRODUTO", "IMPRIMIR_SERVICO_ECF", "PRECO_PESO_BALANCA", "DIAS_CARENCIA", 
        "DIAS_NEGATIVACAO", "JUROS_ATRASO", "ATRASO_MAXIMO", "CODVENDA_INICIO_REC", 
        "MANTER_DATA_NOTINHA", "PERGUNTA_PARCELA_PENDENTE", "INCLUIR_FRETE_PRIMEIRA_PARCELA", "HABILITAR_DEVOLUCAO", 
        "IMP_CABECALHO", "LINHAS_FINAL", "TAMANHO_COMPROVANTE", "IMP_RECIBO_PAGAMENTO", 
        "DADOS_CONVENIO_COMPROVANTE", "IMP_RECIBO_ECF", "IMPRIMIR_PARCELAS_PENDENTES", "DUASLINHAS_ITENS_COMPROVANTE", 
        "IMPRIMIR_NOTA_PROMISSORIA", "MODELO_ETIQUETA_MATRICIAL", "NUMERO_VIAS_COMPROVANTE", "TIPO_COMPROVANTE", 
        "DATA_INICIO_ESTOQUE", "CODIGO_LOCAL_ESTOQUE_VENDAS", "DEFAULT_LOCAL_ORIGEM", "DEFAULT_LOCAL_DESTINO", 
        "REPLICA_COD_ESTOQUE", "COD_DOC", "LANCAR_CHEQUES_CC", "SALDO_CONCILIADO_CC", 
        "SOMAR_POR_CST_NF", "SOMAR_QTD_ITENS_NF", "GERAR_NF_VENDAS", "TIPO_FRETE_NF", 
        "IMPRIMIR_FATURA_NOTA_FISCAL", "CFOP_CUPOM_ESTADO", "CFOP_CUPOM_FORA", "ATIVAONVIO", 
        "CAMINHO_LOGOMARCA_DANFE", "CAMINHO_RELATORIO_DANFE", "INDICE_NOTA_FISCAL", "CODIFICACAO_FISCAL", 
        "SERIE_NF", "ESPECIE_NF", "MARCA_NF", "NUMERO_INICIAL_NOTA_FISCAL", 
        "TIPO_IMPRESSAO_DANFE", "FORMA_EMISSAO_DANFE", "SALVAR_LOG_DANFE", "AMBIENTE_DANFE", 
        "CAMINHO_LOG_DANFE", "PASTA_CANCELADAS_DANFE", "PASTA_INUTILIZADAS_DANFE", "PASTA_TRANSMITIDAS_DANFE", 
        "CAMINHO_ARQUIVOS_PDF", "PASTA_TXT_SERV", "CAMINHO_CERTIFICADO", "SENHA_CERTIFICADO", 
        "NUMERO_SERIE_CERTIFICADO", "ESTADO_NFE", "SERVIDOR_SMTP", "PORTA_SMTP", 
        "SENHA_SMTP", "USUARIO_SMTP", "ASSUNTO_EMAIL_DANFE", "MENSAGEM_EMAIL_DANFE", 
        "FROM_SMTP", "SMTP_CONEXAO_SEGURA", "TIPO_ENVIO_EMAIL", "INSTRUCOES_BOLETO", 
        "COD_CEDENTE", "EST_REMESSA", "PASTA_REMESSA", "PASTA_RETORNOS", 
        "NFCE_NUMERO", "NFCE_SERIE", "NFCE_AMBIENTE", "NFCE_ID_TOKEN", 
        "NFCE_TOKEN", "NFCE_TIPO_FRENTE", "NFCE_PASTA_CANCELADAS", "NFCE_PASTA_INUTILIZADAS", 
        "NFCE_PASTA_TRANSMITIDAS", "NFCE_PASTA_PDF", "TIPO_VENDA_PADRAO_PRAZO", "CLIENTE_PADRAO_VENDA", 
        "TIPO_VENDA_PADRAO_VENDA", "CODIGO_COBRANCA", "PADROES_ICMS_D", "PADROES_CFOP_D", 
        "PADROES_CST_D", "PADROES_ICMS_F", "PADROES_CFOP_F", "PADROES_CST_F", 
        "LANC_CONTABIL", "GERAR_SINTEGRA", "ISENTAS_OUTRAS_LIVROS_FISCAIS", "ALIQUOTA_PIS", 
        "ALIQUOTA_COFINS", "ALIQUOTA_IR", "ALIQUOTA_CSLL", "ALIQUOTA_OUTRAS", 
        "PIS_ENTRADAS", "COFINS_ENTRADAS", "IR_ENTRADAS", "CONT_SOCIAL_ENTRADA", 
        "OUTRAS_ENTRADAS", "REST_PISCAR", "REST_ATRAZO", "REST_ATRAZO_PISCA", 
        "REST_COR_IT", "REST_COR_IA", "REST_COR_IP", "REST_COR_PT", 
        "REST_COR_PA", "REST_COR_PP", "IMPRIMIR_SEMCONSUMO", "DELIVERY", 
        "REST_TIPO", "REST_ABRIR_ANDROID", "REST_USA_COMISSAO", "REST_SERVICO", 
        "REST_COMISSAO", "CODIGO_FICHA", "REST_LIMITECONSUMO", "REST_CONSUMOPADRAO", 
        "DELIVERY_TAXA_ENTREGA", "USAIMGPROD", "USASENHACONFAPP", "SENHACONFAPP", 
    };
    return colunas;
}

// A column missing here makes the conversions below throw std::out_of_range as soon as they get a
// non-empty value for it.
const std::map<std::string, TipoSegredo>& SegredosConfiguracoes() {
    static const std::map<std::string, TipoSegredo> segredos = {
        {"SENHA_CERTIFICADO", TipoSegredo::Selado}, {"SENHA_SMTP", TipoSegredo::Selado},
        {"NFCE_TOKEN", TipoSegredo::Selado},        {"SENHA_EXCLUIR_VENDA", TipoSegredo::Hash},
        {"SENHACONFAPP", TipoSegredo::Hash},
    };
    return segredos;
}

namespace {
// Both sealing paths take their context from here, so a typed secret and an upgraded old one of
// the same column and company are sealed alike.
std::string Contexto(const std::string& coluna, int codEmp) { return ContextoSegredoParametros(coluna, codEmp); }
// Recognises a stored hash by its prefix alone; the rest of the text is not checked.
bool EmHash(const std::string& v) { return v.rfind("pbkdf2-", 0) == 0; }
}  // namespace

platform::db::Value ConfiguracoesService::GuardaSegredo(const std::string& coluna, int codEmp, const std::string& digitado) {
    // Handled before the table lookup, so an empty entry is neither hashed nor sealed. Clearing
    // SENHA_EXCLUIR_VENDA stores NULL, while clearing SENHA_SMTP, for instance, stores an empty
    // string.
    if (digitado.empty()) return coluna == "SENHA_EXCLUIR_VENDA" ? platform::db::Value::Null() : platform::db::Value("");
    if (SegredosConfiguracoes().at(coluna) == TipoSegredo::Hash) return platform::util::HashPassword(digitado);
    return platform::cert::sealStored(digitado, Contexto(coluna, codEmp));
}

platform::db::Value ConfiguracoesService::MantemSegredo(const std::string& coluna, int codEmp,
                                                        const platform::db::Value& guardado) {
    // Returned untouched, so a NULL stays NULL and an empty string stays empty.
    if (guardado.IsNull() || guardado.AsString().empty()) return guardado;
    const std::string v = guardado.AsString();
    // Hashing twice would leave a value the real password no longer matches, so the prefix test
    // comes first: a stored "1234" is hashed, a stored "pbkdf2-..." goes back as it is. Saving
    // repeatedly therefore doesn't alter a kept hash.
    if (SegredosConfiguracoes().at(coluna) == TipoSegredo::Hash)
        return EmHash(v) ? guardado : platform::db::Value(platform::util::HashPassword(v));
    // The same rule for sealed columns: only a value not yet sealed is sealed, so opening it once
    // is enough to get the clear text.
    return platform::cert::isSealedStored(v) ? guardado : platform::db::Value(platform::cert::sealStored(v, Contexto(coluna, codEmp)));
}

std::string ConfiguracoesService::AbreSegredo(const std::string& coluna, int codEmp, const std::string& guardado) {
    return AbreSegredoParametros(coluna, codEmp, guardado);
}

bool ConfiguracoesService::Le(int codEmp, LinhaParametros& linha) {
    // Emptied first, so a caller reusing its map never sees another company's values when no row
    // is found.
    linha.clear();
    auto& t = db_.DefaultTransaction();
    // Work left pending on the shared default transaction is committed here, not rolled back;
    // callers must not count on undoing it after a load.
    if (t.InTransaction()) t.Commit();
    platform::db::TransactionScope escopo(t);
    platform::db::Query q(db_, t);
    q.SetSQL("SELECT * FROM PARAMETROS WHERE COD_EMP = :CODEMP");
    q.ParamByName("CODEMP").SetAsInteger(codEmp);
    q.Open();
    const bool achou = !q.Eof();
    // Takes every column of the first row, including ones the settings list doesn't name. The keys
    // are the field names as the database reports them, and map lookups are case-sensitive, so
    // they must match the list's upper-case spelling to be found again.
    if (achou)
        for (std::size_t i = 0; i < q.FieldCount(); ++i) linha[q.Fields(i).FieldName()] = q.Fields(i).GetValue();
    q.Close();
    escopo.Commit();
    return achou;
}

void ConfiguracoesService::Grava(int codEmp, bool existia, const LinhaParametros& linha) {
    std::string sets, lista, valores;
    for (const auto& c : ColunasConfiguracoes()) {
        // Checked while the text is being built, before the transaction is touched, so an
        // incomplete map throws with nothing committed or written. Extra entries in the map are
        // simply ignored.
        if (!linha.count(c)) throw platform::sys::Exception("coluna sem valor: " + c);
        // For columns A and B this gives "A = :A, B = :B". The two insert lists below instead
        // start with a comma, because COD_EMP always stands ahead of them: "(COD_EMP, A, B)" and
        // "(:COD_EMP, :A, :B)".
        sets += (sets.empty() ? "" : ", ") + c + " = :" + c;
        lista += ", " + c;
        valores += ", :" + c;
    }
    auto& t = db_.DefaultTransaction();
    // Ends earlier pending work first, so a failure of the save below can't take that work back
    // with it.
    if (t.InTransaction()) t.Commit();
    platform::db::TransactionScope escopo(t);
    platform::db::Query q(db_, t);
    // The MATCHING clause covers a row created by someone else after the form found none: that row
    // is updated instead of a second one being inserted for the company.
    if (existia)
        q.SetSQL("UPDATE PARAMETROS SET " + sets + " WHERE COD_EMP = :COD_EMP");
    else
        q.SetSQL("UPDATE OR INSERT INTO PARAMETROS (COD_EMP" + lista + ") VALUES (:COD_EMP" + valores + ") MATCHING (COD_EMP)");
    q.ParamByName("COD_EMP").SetAsInteger(codEmp);
    // Values travel as parameters and only names from the fixed list enter the SQL text, so quotes
    // in a typed path or message need no escaping. The at() can't fail here, since the first loop
    // has checked each name.
    for (const auto& c : ColunasConfiguracoes()) q.ParamByName(c).SetValue(linha.at(c));
    q.ExecSQL();
    // Reached only when the statement succeeded; an exception from ExecSQL leaves the scope
    // uncommitted and passes on to the caller.
    escopo.Commit();
}

}  // namespace backoffice::admin
