/* The demo's 18 % group is an ICMS group of the taxed kind ("TRI", "I"), as every
   reader of the kind and the station configurator take it: a register set up with
   a fiscal printer indexes it to the printer's 18 %, so its products sell there. */
UPDATE GRUPO_ICMS SET TIPO_GRP = 'TRI', ICMS_SERVICO_GRP = 'I' WHERE COD_GRP = 1;
