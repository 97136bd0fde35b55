-- heading

/* note */
;
  
