#include "integrador/produtos.h"

#include "integrador/importa_arquivo.h"

#include <platform/sys/datetime.h>
#include <platform/sys/error.h>
#include <platform/sys/format.h>

#include <algorithm>
#include <charconv>

namespace integrador {

namespace db = platform::db;
namespace sys = platform::sys;
using detalhe::Exec;
using detalhe::Valor;

namespace {

std::int64_t Valor64(std::string_view s) {
    std::int64_t v = 0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size())
        throw sys::Exception("'" + std::string(s) + "' is not a valid integer value");
    return v;
}

std::string Trim(std::string_view s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(" \t") - a + 1));
}

std::optional<double> DecimalOuNulo(const std::string& s) {
    if (Trim(s).empty()) return std::nullopt;
    return Decimal(Trim(s));
}

db::Value Opcional(const std::optional<double>& v) { return v ? db::Value(*v) : db::Value(); }

std::string Msg(const char* tipo, std::string_view linha) {
    return std::string("Arquivo PRODUTOS.TXT ") + tipo + "LinhaInválida: " + std::string(linha);
}

}  // namespace

std::string NormalizaBarras(std::string_view barras, bool pesado, bool tiraZeros, int retiraZeros) {
    std::string r(barras);
    if (pesado) {
        const std::string v = std::to_string(Valor64(barras));
        r = std::string(v.size() < 13 ? 13 - v.size() : 0, '0') + v;
    } else if (tiraZeros) {
        const std::string v = std::to_string(Valor64(barras));
        if (v.size() <= 7) {
            if (!barras.empty() && barras[0] == '0') {
                const std::size_t n = static_cast<std::size_t>(std::max(retiraZeros, 0));
                r = n >= barras.size() ? std::string() : std::string(barras.substr(n));
            }
        } else {
            r = v.size() == 11 ? "0" + v : v;
        }
    }
    return Corta(r, 13);
}

std::optional<char> LetraDaTecla(int numero) {
    static const char kLetras[] = "QWEASZXC";
    if (numero < 1 || numero > 8) return std::nullopt;
    return kLetras[numero - 1];
}

Lido<RegistroProduto> PegaValoresProd(std::string_view bruta, bool tiraZeros, int retiraZeros) {
    Lido<RegistroProduto> r;
    const std::string l = LimpaLinha(bruta);
    if (l.empty()) return r;
    if (l[0] != 'I' && l[0] != 'A' && l[0] != 'E') {
        r.aviso = Msg(" I/A/E ", l);
        return r;
    }
    if (ContaSeparadores(l) < 29) {
        r.aviso = Msg(" NCI ", l);
        return r;
    }
    try {
        auto c = Campos(l);
        c.resize(std::max<std::size_t>(c.size(), 38));  // fields 31 to 37 may be missing
        RegistroProduto p;
        p.controle = l[0];
        p.pesado = Corta(c[25], 1);
        p.barras = NormalizaBarras(c[2], Trim(p.pesado) == "1", tiraZeros, retiraZeros);
        p.descricao = Corta(c[3], 45);
        p.unidade = Corta(c[4], 10);
        p.preco = DecimalOuNulo(c[5]);
        p.estoque = DecimalOuNulo(c[10]);
        p.referencia = Codigo(Trim(c[12]));
        p.promocao = DecimalOuNulo(c[13]);
        p.prazo = DecimalOuNulo(c[15]);
        p.icms = DecimalOuNulo(c[20]);
        p.cst = Corta(c[21], 2);
        p.NCM = Corta(c[22], 20);
        p.ibpt = DecimalOuNulo(c[23]);
        p.tipo = Corta(c[26], 10);
        p.barra2 = Corta(c[27], 20);
        p.barra2_fator = DecimalOuNulo(c[28]);
        p.submenu = Corta(Trim(c[31]), 3);
        p.valor_caixa = DecimalOuNulo(c[32]);
        p.alert_cozinha = Corta(Trim(c[33]), 1);
        p.alert_cop = Corta(Trim(c[34]), 1);
        p.mostra_android = Corta(Trim(c[37]), 1);
        r.registro = p;
    } catch (const std::exception& e) {
        r.aviso = Msg("ERRO  ", l) + "  M: " + e.what();
    }
    return r;
}

int BuscaIcms(TDM& dm, const RegistroProduto& p) {
    struct Tipo {
        const char* tipo;
        const char* grupo;
        bool aliquota;
        const char* servico;
    };
    static const Tipo kTipos[] = {{"FF", "ST", false, "I"}, {"II", "ISE", false, "I"}, {"NN", "OUT", false, "I"},
                                  {"SS", "TRI", true, "S"}};
    Tipo t{"", "TRI", true, "I"};
    for (const Tipo& k : kTipos)
        if (p.tipo == k.tipo) t = k;
    const double aliq = t.aliquota ? p.icms.value_or(0) : 0;
    try {
        const auto grupo = Valor(dm,
                                 "Select COD_GRP from GRUPO_ICMS where ALIQUOTA_GRP=:ALIQ  and "
                                 "TIPO_GRP=:TIPO and ICMS_SERVICO_GRP=:ICMS ORDER BY COD_GRP",
                                 {{"ALIQ", sys::Currency::FromDouble(aliq)}, {"TIPO", t.grupo}, {"ICMS", t.servico}});
        return grupo ? grupo->AsInteger() : 0;
    } catch (const std::exception& e) {
        dm.EscreveLog("Erro buscando ICMS COD: " + sys::FloatToStr(p.icms.value_or(0)) + " M:" + e.what());
        return 0;
    }
}

int BuscaUnidade(TDM& dm, const std::string& unidade) {
    const std::string u = Trim(unidade);
    try {
        if (const auto cod = Valor(dm, "Select CODIGO from UNIDADE_MEDIDA where DESCRICAO=:DESCRICAO", {{"DESCRICAO", u}}))
            return cod->AsInteger();
        const int novo = static_cast<int>(db::QueryInt(dm.IBTRPaf, "Select max( CODIGO ) from UNIDADE_MEDIDA")) + 1;
        Exec(dm, "insert into UNIDADE_MEDIDA( CODIGO, DESCRICAO ) values( :COD, :DES )", {{"COD", novo}, {"DES", u}});
        return novo;
    } catch (const std::exception& e) {
        dm.EscreveLog("Erro Buscando Unidade: " + u + " M:" + e.what());
        return 0;
    }
}

void CadastraEmbalagem(TDM& dm, int produto, const std::string& barra, std::optional<double> valor,
                       std::optional<double> fator) {
    const db::Binds b = {{"COD_PRO", produto},
                         {"DESCRICAO", "EMBALAGEM PROD " + std::to_string(produto)},
                         {"QUANT", Opcional(fator)},
                         {"CODIGO_BARRA", barra},
                         {"VALOR", Opcional(valor)}};
    // A box bar code another product used moves to this one.
    if (Exec(dm,
             "UPDATE PRODUTO_EMBALAGENS SET COD_PRO = :COD_PRO, DESCRICAO = :DESCRICAO, QUANT = :QUANT, "
             "UNIDADE = 'CX', VALOR = :VALOR WHERE CODIGO_BARRA = :CODIGO_BARRA",
             b) > 0)
        return;
    db::Binds novo = b;
    novo.emplace_back("CODIGO", dm.Prxcod("PRODUTO_EMBALAGENS", "CODIGO"));
    Exec(dm,
         "INSERT INTO PRODUTO_EMBALAGENS (CODIGO, COD_PRO, DESCRICAO, QUANT, UNIDADE, CODIGO_BARRA, VALOR) "
         "VALUES (:CODIGO, :COD_PRO, :DESCRICAO, :QUANT, 'CX', :CODIGO_BARRA, :VALOR)",
         novo);
}

void AtualizaSubMenu(TDM& dm, int produto, const std::string& lugar) {
    // Each statement on its own: a failure here never touches the product.
    const auto Tenta = [&](const std::string& sql, const db::Binds& b) {
        try {
            Exec(dm, sql, b);
        } catch (const std::exception&) {
        }
    };
    Tenta("delete from GRUPO_TECLAS_DETALHES where COD_PRO=:COD_PRO", {{"COD_PRO", produto}});
    const std::string l = Trim(lugar);
    if (l.size() < 3) return;
    int tecla = 0, numero = 0;
    if (!platform::sys::TryStrToInt(l.substr(0, 2), tecla) || !platform::sys::TryStrToInt(l.substr(2, 1), numero)) return;
    const auto letra = LetraDaTecla(tecla);
    if (!letra) return;  // no key of that number
    const std::string t(1, *letra);
    Tenta("INSERT INTO GRUPO_TECLAS( TECLA, DESCRICAO ) VALUES(:TECLA, :DESCRICAO )",
          {{"TECLA", t}, {"DESCRICAO", "TECLA \"" + t + "\""}});
    Tenta("INSERT INTO GRUPO_TECLAS_DETALHES( NUMERO,TECLA, COD_PRO ) VALUES( :NUMERO,:TECLA, :COD_PRO )",
          {{"NUMERO", numero}, {"TECLA", t}, {"COD_PRO", produto}});
    Tenta("UPDATE GRUPO_TECLAS_DETALHES SET COD_PRO = :COD_PRO WHERE TECLA = :TECLA AND NUMERO = :NUMERO",
          {{"NUMERO", numero}, {"TECLA", t}, {"COD_PRO", produto}});
}

void InsereProduto(TDM& dm, const RegistroProduto& p) {
    dm.IBTRPaf.EnsureActive();
    const int icms = BuscaIcms(dm, p);
    const int unidade = icms ? BuscaUnidade(dm, p.unidade) : 0;
    const std::string cod = std::to_string(p.referencia);
    if (icms == 0) {
        dm.EscreveLog("Erro inserindo PRODUTO COD :" + cod + "   ICMS Não Encontrado :" + sys::FloatToStr(p.icms.value_or(0)));
        return;
    }
    if (unidade == 0) {
        dm.EscreveLog("Erro inserindo PRODUTO COD :" + cod + "   Medida Não Encontrado :" + Trim(p.unidade));
        return;
    }
    try {
        std::string ncm;
        for (char ch : p.NCM)
            if (ch >= '0' && ch <= '9') ncm += ch;
        const std::string barras = Trim(p.barras).empty() ? cod : p.barras;
        const db::Binds arquivo = {{"COD_PRO", p.referencia},
                                   {"REFERENCIA_PRO", cod},
                                   {"NOME_PRO", p.descricao},
                                   {"DESC_CUPOM", p.descricao},
                                   {"CODIGO_BARRA_PRO", barras},
                                   {"VALOR_PRO", Opcional(p.preco)},
                                   {"PROMOCAO_PRO", Opcional(p.promocao)},
                                   {"PRECO_PRAZO_PRO", Opcional(p.prazo)},
                                   {"PRODUTO_PESADO_PRO", Trim(p.pesado) == "1" ? "P" : "N"},
                                   {"COD_NCM", Corta(ncm, 8)},
                                   {"ALIQ_IBPT_NAC", Opcional(p.ibpt)},
                                   {"UNIDADE", unidade},
                                   {"CST", "0" + p.cst},
                                   {"ALERTA_COPA", p.alert_cop},
                                   {"ALERTA_COZINHA", p.alert_cozinha},
                                   {"ANDROID_VISUALIZA", p.mostra_android}};
        // An existing product keeps every column the file does not carry.
        const auto n = Exec(dm,
                            "UPDATE PRODUTO SET REFERENCIA_PRO = :REFERENCIA_PRO, NOME_PRO = :NOME_PRO, "
                            "DESC_CUPOM = :DESC_CUPOM, CODIGO_BARRA_PRO = :CODIGO_BARRA_PRO, VALOR_PRO = :VALOR_PRO, "
                            "PROMOCAO_PRO = :PROMOCAO_PRO, PRECO_PRAZO_PRO = :PRECO_PRAZO_PRO, "
                            "PRODUTO_PESADO_PRO = :PRODUTO_PESADO_PRO, COD_NCM = :COD_NCM, "
                            "ALIQ_IBPT_NAC = :ALIQ_IBPT_NAC, CODIGO_UNIDADE_ENTRADA = :UNIDADE, "
                            "CODIGO_UNIDADE_SAIDA = :UNIDADE, CST_CF_EST = :CST, CST_CONT_EST = :CST, "
                            "ALERTA_COPA = :ALERTA_COPA, ALERTA_COZINHA = :ALERTA_COZINHA, "
                            "ANDROID_VISUALIZA = :ANDROID_VISUALIZA WHERE COD_PRO = :COD_PRO",
                            arquivo);
        if (n == 0)
            Exec(dm,
                 "INSERT INTO PRODUTO (COD_PRO, COD_PRODUTO_ESTOQUE, REFERENCIA_PRO, NOME_PRO, DESC_CUPOM, "
                 "CODIGO_BARRA_PRO, VALOR_PRO, PROMOCAO_PRO, PRECO_PRAZO_PRO, PRODUTO_PESADO_PRO, COD_NCM, ALIQ_IBPT_NAC, "
                 "CODIGO_UNIDADE_ENTRADA, CODIGO_UNIDADE_SAIDA, CST_CF_EST, CST_CONT_EST, CST_CONT_FORA, ICMS_CF_EST, "
                 "ICMS_CF_FORA, ICMS_CONT_EST, ICMS_CONT_FORA, CFOP_VENDAS_CONT_EST, CFOP_VENDAS_CF_EST, CST_PIS, "
                 "CST_COFINS, CST_IPI, CSOSN, ORIG, COD_LAB, COD_SEC, CODIGO_TIPO, CODIGO_SETOR_ESTOQUE, "
                 "CONTROLA_ESTOQUE_PRO, ISENTO_PIS_COFINS_PRO, ATIVO_PRO, COMPLEMENTO_PRO, ST_CONT_EST, TIPO_PRODUCAO, "
                 "ALERTA_COPA, ALERTA_COZINHA, ANDROID_VISUALIZA, TEMPO_PREPARO) VALUES (:COD_PRO, :COD_PRO, "
                 ":REFERENCIA_PRO, :NOME_PRO, :DESC_CUPOM, :CODIGO_BARRA_PRO, :VALOR_PRO, :PROMOCAO_PRO, "
                 ":PRECO_PRAZO_PRO, :PRODUTO_PESADO_PRO, :COD_NCM, :ALIQ_IBPT_NAC, :UNIDADE, :UNIDADE, :CST, :CST, "
                 "'090', 8, 8, 8, 8, 5102, 5102, '07', '07', '53', '102', 0, 1, 1, 1, 1, 'S', 'S', 'S', 'N', 'N', 'T', "
                 ":ALERTA_COPA, :ALERTA_COZINHA, :ANDROID_VISUALIZA, '00:00:00')",
                 arquivo);
        try {
            Exec(dm,
                 "UPDATE OR insert into ESTOQUE (COD_EMP, COD_PRO, CODIGO_LOCAL_ESTOQUE, ESTOQUE) VALUES (:COD_EMP, "
                 ":COD_PRO, 1, :ESTOQUE) MATCHING (COD_PRO, COD_EMP)",
                 {{"COD_EMP", dm.EmpresaAtual}, {"COD_PRO", p.referencia}, {"ESTOQUE", Opcional(p.estoque)}});
        } catch (const std::exception& e) {
            dm.EscreveLog("Erro Inserindo Estoque COD: " + cod + " M:" + e.what());
        }
        if (!Trim(p.barra2).empty()) CadastraEmbalagem(dm, p.referencia, Trim(p.barra2), p.valor_caixa, p.barra2_fator);
        AtualizaSubMenu(dm, p.referencia, p.submenu);
    } catch (const std::exception& e) {
        dm.EscreveLog("Erro inserindo Produto COD: " + cod + " M:" + e.what());
    }
}

void DeletaProduto(TDM& dm, const RegistroProduto& p) {
    AtualizaSubMenu(dm, p.referencia, "");
    try {
        // Its boxes cannot outlive it (they reference the product).
        Exec(dm, "delete from produto_embalagens where cod_pro=:cod_pro", {{"cod_pro", p.referencia}});
        Exec(dm, "delete from produto where cod_pro=:cod_pro", {{"cod_pro", p.referencia}});
    } catch (const std::exception& e) {
        dm.EscreveLog("Erro inserindo Produto COD: " + std::to_string(p.referencia) + " M:" + e.what());
    }
}

void btnProdutosClick(TDM& dm) {
    const bool tira = dm.TiraZeros;
    const int retira = dm.RetiraZeros;
    detalhe::Importa<RegistroProduto>(
        dm,
        {"PRODUTOS.TXT", "Produtos", "IMPORTAÇÃO PRODUTOS INICIO", "Importação de Produtos Concluida! ",
         "Erro Produto: "},
        [tira, retira](std::string_view l) { return PegaValoresProd(l, tira, retira); },
        [](TDM& d, const RegistroProduto& p) {
            if (p.controle == 'I') InsereProduto(d, p);
            else if (p.controle == 'E') DeletaProduto(d, p);
        });
}

}  // namespace integrador
