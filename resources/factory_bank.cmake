# The factory bank, written from its text table by the product's bank tool.
set(CRUMBLER_FACTORY_BANK ${PROJECT_BINARY_DIR}/Crumbler2.fxb)
add_custom_command(OUTPUT ${CRUMBLER_FACTORY_BANK}
  COMMAND crumbler-bank fxb ${CMAKE_CURRENT_LIST_DIR}/factory-bank.txt ${CRUMBLER_FACTORY_BANK}
  DEPENDS crumbler-bank ${CMAKE_CURRENT_LIST_DIR}/factory-bank.txt
  COMMENT "Writing the factory bank"
  VERBATIM)
add_custom_target(crumbler_factory_bank ALL DEPENDS ${CRUMBLER_FACTORY_BANK})
