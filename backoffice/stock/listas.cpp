/*
 * Holds the fixed table that describes the register lists and turns an entry into its query. A
 * caller finds an entry by form class, or walks the table, and passes it on with the chosen order
 * to get the full SQL text. The table is built once and never changes, so references and pointers
 * to its entries stay good while the program runs.
 */
#include "backoffice/stock/listas.h"

#include <algorithm>

namespace backoffice::stock {

const std::vector<ListaCadastro>& ListasCadastro() {
    // Each select must end where " ORDER BY " can follow, and the order texts may name several
    // columns, as the section list does.
    static const std::vector<ListaCadastro> listas = {
        {"TFrmRelEmp", "Relatório de Empresa", "SELECT COD_EMP, RAZAO_EMP FROM EMPRESA", "COD_EMP", "RAZAO_EMP",
         "RelEmp.rpt"},
        {"TFrmRelFor", "Relatório de Fornecedor",
         "SELECT COD_FOR, RAZAO_FOR, TEL_FOR, FAX_FOR, CONTATO_FOR FROM FORNECEDOR", "COD_FOR", "RAZAO_FOR",
         "RelCadFor.rpt"},
        {"TFrmRelConvenio", "Relatório de Convênio", "SELECT COD_CON, NOME_CON, TEL_CON, RESPONSAVEL_CON FROM CONVENIO",
         "COD_CON", "NOME_CON", "RelConv.rpt"},
        {"TFrmRelLab", "Relatório de Fabricante", "SELECT * FROM LABORATORIO", "COD_LAB", "NOME_LAB", "RelCadLab.rpt"},
        {"TFrmRelGrupoICMS", "Relatório de Grupo de ICMS", "SELECT * FROM GRUPO_ICMS", "COD_GRP", "NOME_GRP",
         "RelGrp.rpt"},
        {"TFrmRelSecao", "Relatório de Seção",
         "SELECT S.COD_SEC, S.NOME_SEC, G.COD_GRUPO, G.DESCRICAO AS NOME_GRUPO, SUB.COD_SUBGRUPO,"
         " SUB.DESCRICAO AS NOME_SUBGRUPO FROM SECAO S LEFT JOIN SECAO_GRUPO G ON (G.COD_SEC = S.COD_SEC)"
         " LEFT JOIN SECAO_GRUPO_SUBGRUPO SUB ON (SUB.COD_SEC = G.COD_SEC AND SUB.COD_GRUPO = G.COD_GRUPO)",
         "S.COD_SEC, G.COD_GRUPO, SUB.COD_SUBGRUPO", "S.NOME_SEC, G.DESCRICAO, SUB.DESCRICAO", "RelSec.rpt"},
        {"TFrmRelClaCliente", "Relatório de Classificação de Cliente", "SELECT * FROM CLASSIF_CLIENTE", "COD_CLA",
         "NOME_CLA", "RelCadClassif.rpt"},
        {"TFrmRelBanco", "Relatório de Bancos", "SELECT * FROM BANCO", "COD_BAN", "NOME_BAN", "RelBanco.rpt"},
        {"TFrmRelContasCorrente", "Relatório de Contas Corrente", "SELECT * FROM CONTAS_CORRENTE", "COD_CONTA",
         "NOME_CONTA", "RelConta.rpt"},
        {"TFrmRelMotivo", "Relatório de Motivo de Acerto", "SELECT * FROM MOTIVO_ACERTO", "COD_MOT", "NOME_MOT",
         "RelMotivo.rpt"},
        {"TFrmRelFuncionario", "Relatório de Funcionário", "SELECT * FROM FUNCIONARIO", "COD_FUN", "NOME_FUN",
         "RelFunc.rpt"},
        {"TFrmRelTipoVenda", "Relatório de Tipo de Venda",
         "SELECT T.*, C.DESCRICAO AS DESCRICAO_CLASSIFICACAO FROM TIPO_VENDA T INNER JOIN CLASSIFICACAO_CONTAS_RECEBER C ON"
         " (T.CODIGO_CLASSIFICACAO = C.CODIGO)",
         "COD_TPV", "NOME_TPV", "RelTPV.rpt"},
    };
    return listas;
}

// The match is exact, including case; an unknown class gives nullptr.
const ListaCadastro* ListaDaClasse(const std::string& classe) {
    const auto& l = ListasCadastro();
    auto it = std::find_if(l.begin(), l.end(), [&](const ListaCadastro& x) { return classe == x.classe; });
    return it == l.end() ? nullptr : &*it;
}

// Only 1 selects the name order; any other value, -1 for no selection included, falls back to the
// code. For the bank list, 1 gives "SELECT * FROM BANCO ORDER BY NOME_BAN".
std::string ConsultaLista(const ListaCadastro& lista, int ordem) {
    return std::string(lista.select) + " ORDER BY " + (ordem == 1 ? lista.ordemNome : lista.ordemCodigo);
}

}  // namespace backoffice::stock
