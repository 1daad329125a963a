#include "common/consultas_nota.h"

#include "common/control_builder.h"
#include "common/text_helpers.h"

#include <platform/sys/format.h>
#include <platform/util/text.h>

namespace common::consultas {

namespace ui = platform::ui;
using platform::util::Trim;

namespace {
DefinicaoConsulta Simples(std::string nome, std::string select, std::string colNome, std::string colCod,
                          std::vector<int> tags) {
    return {std::move(nome), "dovuzazodav.ini", std::move(select), std::move(colNome), std::move(colCod),
            false, {}, std::move(tags)};
}
TFrmConsTabela* Cons(ui::Component* owner, platform::db::Database& db, DefinicaoConsulta d, const char* titulo,
                     std::vector<ColunaGrade> c) {
    return new TFrmConsTabela(owner, db, std::move(d), titulo, c);
}
}  // namespace

DefinicaoConsulta ConsTransp() { return Simples("FrmConsTransp", "SELECT * FROM TRANSPORTADORA", "NOME_TRA", "COD_TRA", {0, 2, 3}); }
DefinicaoConsulta ConsModelo() {
    auto d = Simples("FrmConsModelo", "SELECT * FROM CODIFICACAO_DOCUMENTOS", "DESCRICAO", "CODIGO", {2, 3, 4, 5});
    d.ini = "configlocal.ini";
    d.codigoTexto = true;
    return d;
}

DefinicaoConsulta ConsTipoVenda() {
    return Simples("FrmConsTipoVenda",
                   "SELECT T.*, C.DESCRICAO, CASE WHEN T.TABELA_PRECO_TPV = 'N' THEN 'NORMAL' ELSE 'A PRAZO' END "
                   "AS TABELA FROM TIPO_VENDA T INNER JOIN CLASSIFICACAO_CONTAS_RECEBER C ON C.CODIGO = "
                   "T.CODIGO_CLASSIFICACAO",
                   "NOME_TPV", "COD_TPV", {0, 1, 2, 3, 4, 9});
}

common::DefinicaoConsulta ConsFornecedor() {
    std::vector<int> tags;
    for (int t = 0; t <= 20; ++t) tags.push_back(t);
    auto d = Simples("FrmConsFor", "SELECT * FROM FORNECEDOR", "RAZAO_FOR", "COD_FOR", tags);
    d.tipos = 4;
    return d;
}

void PesquisaFornecedor(platform::db::Query& q, int modo, const std::string& texto) {
    const std::string t = Trim(texto);
    std::string sql = "SELECT * FROM FORNECEDOR";
    platform::db::Value valor;
    bool usa = true;
    switch (modo) {
    case 0: {
        int n = 0;
        if (t.empty()) {
            sql += " ORDER BY COD_FOR";
            usa = false;
        } else if (platform::sys::TryStrToInt(t, n)) {
            sql += " WHERE COD_FOR = :VALOR";
            valor = n;
        } else {
            sql += " WHERE 1 = 0";
            usa = false;
        }
        break;
    }
    case 1:
        sql += " WHERE RAZAO_FOR STARTING WITH :VALOR ORDER BY RAZAO_FOR";
        valor = texto;
        break;
    case 2:
        sql += " WHERE CNPJ_FOR = :VALOR";
        valor = FormataCPFCNPJ(t);
        break;
    default:
        sql += " WHERE RAZAO_FOR CONTAINING :VALOR ORDER BY RAZAO_FOR";
        valor = t;
        break;
    }
    if (q.Active()) q.Close();
    q.SetSQL(sql);
    if (usa) q.ParamByName("VALOR").SetValue(valor);
    if (!q.GetTransaction().InTransaction()) q.GetTransaction().StartTransaction();
    q.Open();
}

TFrmConsTabela* CriaTFrmConsTransp(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsTransp(), "Consulta de Transportadora",
                {{"COD_TRA", "COD.", 50}, {"NOME_TRA", "DESCRIÇÃO", 200}, {"PLACA_TRA", "PLACA", 70},
                 {"UF_PLACA_TRA", "UF PLACA", 60}, {"END_TRA", "ENDEREÇO", 160}, {"CID_TRA", "CIDADE", 100},
                 {"EST_TRA", "EST", 40}, {"CNPJ_TRA", "CNPJ/CPF", 120}, {"INSC_TRA", "INSC.ESTADUAL", 100}});
}
TFrmConsTabela* CriaTFrmConsModelo(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsModelo(), "Consulta de Modelo de Nota Fiscal", {{"CODIGO", "CÓD.", 60}, {"DESCRICAO", "DESCRIÇÃO", 380}});
}
TFrmConsTabela* CriaTFrmConsTipoVenda(ui::Component* o, platform::db::Database& db) {
    return Cons(o, db, ConsTipoVenda(), "Consulta Tipo de Venda",
                {{"COD_TPV", "CÓD.", 50}, {"NOME_TPV", "DESCRIÇÃO", 240}, {"TABELA", "TABELA PREÇO", 100},
                 {"DESCRICAO", "CLASSIFICAÇÃO", 180}});
}

TFrmConsFor::TFrmConsFor(ui::Component* owner, platform::db::Database& db)
    : TFrmConsNovo(owner, LayoutDescrito{}), q_(db) {
    MontaLayout({.nome = "FrmConsFor", .titulo = "Consulta de Fornecedor", .largura = 640, .altura = 400,
                 .borda = ui::BorderStyle::Single, .posicao = ui::Position::ScreenCenter, .teclasPrimeiro = true,
                 .pecas = {PecaLista(ComboCons, "ComboCons", {8, 8, 160, 22},
                                     {"CÓDIGO", "NOME", "CNPJ/CPF", "PALAVRA CHAVE"}),
                           Peca(EdtCons, "EdtCons", {176, 8, 360, 22}, {},
                                [](TEdit& e) { e.SetCharCase(ui::CharCase::UpperCase); }),
                           PecaBotao(BtnOK, "BtnOk", "&OK", {544, 6, 88, 26}),
                           PecaGrade(DBGrid, "DBGrid", {8, 40, 624, 310}, q_,
                                     {{"COD_FOR", "COD.", 50}, {"RAZAO_FOR", "RAZÃO SOCIAL", 220},
                                      {"CNPJ_FOR", "CNPJ/CPF", 120}, {"TEL_FOR", "TELEFONE", 80},
                                      {"FAX_FOR", "FAX", 70}, {"CONTATO_FOR", "CONTATO", 80}},
                                     &ds_),
                           PecaBotao(BtnLocalizar, "BtnLocalizar", "&Localizar", {448, 360, 88, 28}),
                           PecaBotao(BtnSair, "BtnSair", "&Sair", {544, 360, 88, 28})},
                 .pesquisa = [this] { BtnOkClick(); }, .escolha = [this] { BtnLocalizarClick(); }, .formShow = true});
    ComboCons->OnChange = [this](ui::Component&) { EdtCons->SetText(""); };
    DBGrid->OnKeyDown = [this](ui::Component&, ui::Word& k, ui::ShiftState) {
        if (k == ui::VK_F2) EdtCons->SetFocus();
    };
    EscFechaEnterProximo(*this);
    OnClose = [this](ui::Component&, ui::CloseAction&) {
        if (q_.GetTransaction().InTransaction()) q_.GetTransaction().Commit();
        q_.Close();
        GravaTipoConsulta(ConsFornecedor(), ComboCons->ItemIndex());
    };
    Criado();
}

TFrmConsFor::~TFrmConsFor() {
    DBGrid->SetDataSource(nullptr);
    ds_->SetDataSet(nullptr);
}

void TFrmConsFor::FormShow() {
    EdtCons->SetText("");
    ComboCons->SetItemIndex(LeTipoConsulta(ConsFornecedor()));
    ComboCons->SetFocus();
}

void TFrmConsFor::BtnOkClick() {
    PesquisaFornecedor(q_, ComboCons->ItemIndex(), EdtCons->Text());
    if (DBGrid->CanFocus()) DBGrid->SetFocus();
}

void TFrmConsFor::BtnLocalizarClick() {
    if (!q_.Active() || q_.IsEmpty()) return;
    if (Entregar(ConsFornecedor(), Tag(), EscolhaAtual(q_, "COD_FOR", "RAZAO_FOR")).fecha) Close();
}

}  // namespace common::consultas
