#include "backoffice/finance/sacados.h"

#include <platform/sys/format.h>
#include <platform/util/text.h>

#include <map>

namespace backoffice::finance {

using C = common::Conversao;

common::DefinicaoCadastro SacadoBoleto() {
    common::DefinicaoCadastro d;
    d.tabela = "BOLETOS_SACADO";
    d.chave = "COD";
    d.acesso = "C1025";
    d.campos = {{"COD_EMP", C::Inteiro},        {"BANCO", C::Inteiro},          {"AGENCIA"},
                {"AGENCIA_DIGITO"},             {"CODIGO_CEDENTE"},             {"CONTA"},
                {"CONTA_DIGITO"},               {"MENSAGEM_PAGAMENTO"},         {"INSTRUCOES_DE_PAGAMENTO"},
                {"MULTA_ATRASO", C::Decimal},   {"VALOR_DIA_ATRASO", C::Decimal}, {"ESPECIE_DOC"},
                {"ESPECIE_MOEDA"},              {"ACEITE", C::TextoOuNulo},     {"CARTEIRA"},
                {"NOSSO_NUMERO", C::Inteiro},   {"SACADO_NOME"},                {"SACADO_CNPJ", C::Digitos},
                {"SACADO_ENDERECO"},            {"SACADO_NUMERO"},              {"SACADO_BAIRRO"},
                {"SACADO_CIDADE"},              {"SACADO_UF", C::TextoAparado}, {"SACADO_CEP", C::MascaraOuNula},
                {"TIPO_IMPRESSAO", C::Inteiro}, {"TIPO_REMESSA", C::Inteiro},   {"DIAS_PROTESTO", C::Inteiro},
                {"NUMERO_REMESSA", C::Inteiro}, {"CONVENIO"}};
    d.exigencias = {{"SACADO_NOME", "Digite a Razão Social"}, {"SACADO_UF", "Selecione o Estado do Cedente"}};
    d.erroGravar = kErroGravarSacado;
    // Boletos name their issuer: it stays while one does.
    d.usos = {{"BOLETOS", {"COD_CEDENTE"}}};
    return d;
}

common::DefinicaoConsulta ConsSacado() {
    common::DefinicaoConsulta d;
    d.nome = "frmConsSacado";  // the receivers (the settings form's too) know it so
    d.ini = "configlocal.ini";
    d.select = "SELECT * FROM BOLETOS_SACADO";
    d.colunaNome = "SACADO_NOME";
    d.colunaCodigo = "COD";
    d.filtros = {"COD_EMP = :EMP"};
    d.tags = {0, 1, 4};
    return d;
}

std::string DescricaoBancoBoleto(const std::string& numero) {
    static const std::map<int, const char*> kBancos = {
        {1, "Banco do Brasil"}, {4, "Banco do Nordeste"},   {21, "Banestes"},  {33, "Santander"},
        {41, "Banrisul"},       {70, "Banco BRB"},          {104, "Caixa Econômica Federal"},
        {237, "Bradesco"},      {341, "Itau"},              {389, "Banco Mercantil"},
        {399, "HSBC"},          {748, "Sicred"},            {756, "Banco ob"},
        {1042, "Caixa Econômica Federal SICOB"}};
    int n = 0;
    if (!platform::sys::TryStrToInt(platform::util::Trim(numero), n)) return "Banco Inválido";
    auto it = kBancos.find(n);
    return it == kBancos.end() ? "Banco não Encontrado" : it->second;
}

}  // namespace backoffice::finance
